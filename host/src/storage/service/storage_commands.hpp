#pragma once

namespace tessil {

class Dispatcher;

/// Installs the bodies of `initialize_storage`, `storage_get_json`, `storage_get_string` and
/// `storage_set`: each takes its checked arguments, runs one operation of the storage service
/// and answers. No body logs a stored value.
void install_storage_commands(Dispatcher& dispatcher);

}  // namespace tessil
