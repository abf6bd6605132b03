#pragma once

#include "config/services/service_registry.hpp"
#include "lib/platform/services.hpp"

namespace tessil {

/// The pages' clipboard text: `plugin:clipboard-manager|read_text` answers the clipboard's text
/// exactly (or is refused "Clipboard holds no text"), `|write_text` {`text`} puts the text there
/// exactly and answers null.
void add_clipboard_services(ServiceRegistry& registry, Clipboard& clipboard);

}  // namespace tessil
