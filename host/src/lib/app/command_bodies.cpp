/*
 * Gathers the command installers of the storage, window, lifecycle and shortcut modules behind one
 * call, so a new module's commands become callable only once its installer is added here.
 */
#include "lib/app/command_bodies.hpp"

#include "lib/lifecycle/lifecycle_commands.hpp"
#include "lib/shortcuts/registration.hpp"
#include "lib/windows/close_all.hpp"
#include "lib/windows/last_map_focus.hpp"
#include "lib/windows/window_commands.hpp"
#include "storage/service/storage_commands.hpp"

namespace tessil {

void install_command_bodies(Dispatcher& dispatcher) {
  install_storage_commands(dispatcher);
  install_window_commands(dispatcher);
  install_lifecycle_commands(dispatcher);
  install_last_map_commands(dispatcher);
  install_shortcut_commands(dispatcher);
  install_close_all_command(dispatcher);
}

}  // namespace tessil
