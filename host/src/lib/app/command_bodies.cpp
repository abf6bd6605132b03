#include "lib/app/command_bodies.hpp"

#include "lib/shortcuts/registration.hpp"
#include "lib/windows/close_all.hpp"
#include "storage/service/storage_commands.hpp"

namespace tessil {

void install_command_bodies(Dispatcher& dispatcher) {
  install_storage_commands(dispatcher);
  install_shortcut_commands(dispatcher);
  install_close_all_command(dispatcher);
}

}  // namespace tessil
