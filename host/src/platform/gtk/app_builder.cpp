/*
 * Brings the desktop up in a fixed order: instance guard, display, icon, hot keys, setup hook. It
 * is meant to run once, since the stored callbacks are moved out.
 */
#include "platform/gtk/app_builder.hpp"

#include <gtk/gtk.h>

#include <cstdlib>

#include "lib/platform/startup_trace.hpp"
#include "platform/gtk/default_icon.hpp"

namespace tessil::gtk {

Result<SingleInstance::Role> AppBuilder::build() {
  auto role = single_instance_.acquire(std::move(second_start_));
  if (!role || *role == SingleInstance::Role::Secondary) return role;
  StartupTrace::mark("single instance acquired");
  // Must come before GTK opens the display, or another backend could be chosen.
  gdk_set_allowed_backends("x11");
  if (!gtk_init_check(nullptr, nullptr)) {
    const char* display = std::getenv("DISPLAY");
    std::string reason = "cannot open the X11 display ";
    reason.append(display != nullptr && display[0] != '\0' ? display : "(DISPLAY is not set)");
    return fail(std::move(reason));
  }
  StartupTrace::mark("gtk initialised");
  install_default_icon();
  hot_keys_.attach(gdk_display_get_default());
  if (setup_hook_) shell_.on_ready(std::move(setup_hook_));
  return role;
}

}  // namespace tessil::gtk
