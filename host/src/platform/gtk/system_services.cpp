/*
 * Refuses each shortcut registration with a failure text that names the requested combination.
 */
#include "platform/gtk/system_services.hpp"

namespace tessil::gtk {

Status MissingHotKeys::register_shortcut(const Combination& combination) {
  return fail("global shortcuts are not available in this build: " + to_string(combination));
}

}  // namespace tessil::gtk
