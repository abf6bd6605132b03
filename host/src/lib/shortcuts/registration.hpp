#pragma once

#include <string>

#include "lib/core/result.hpp"

namespace tessil {

class App;
class Dispatcher;

/// Replaces the hot-key service's registered set with the enabled (`isGlobal` true) entries of
/// the stored `global` category: unregisters everything, loads the record anew, then registers
/// each entry's shortcut and, when present, its alternative. Refused or unparseable texts are
/// logged and skipped. Fails only when the record cannot be loaded, with "Failed to load
/// shortcuts: " + the loader's error; nothing is registered then and no defaults stand in.
Status reregister_global_shortcuts(App& app);

/// The self-test: the shortcut flags, a fresh storage initialisation, the stored global
/// shortcuts with their parsed combinations and a trial registration of Control+A, one report
/// line each, joined with "\n". Never fails; every failure becomes a line. Not read-only: it
/// replaces the storage manager, and a successful trial leaves no shortcut registered.
std::string debug_shortcuts(App& app);

/// Installs `update_global_shortcuts` and `debug_shortcuts`. Neither reads an argument.
void install_shortcut_commands(Dispatcher& dispatcher);

}  // namespace tessil
