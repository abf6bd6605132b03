#include "platform/gtk/browser_opener.hpp"

#include <gtk/gtk.h>

#include "lib/platform/openable_address.hpp"

namespace tessil::gtk {

Status DefaultBrowserOpener::open(const std::string& url) {
  GdkDisplay* display = gdk_display_get_default();
  // The launch context lets the window manager give the started program the focus.
  GdkAppLaunchContext* context = display != nullptr ? gdk_display_get_app_launch_context(display) : nullptr;
  GError* error = nullptr;
  gboolean launched = g_app_info_launch_default_for_uri(url.c_str(), G_APP_LAUNCH_CONTEXT(context), &error);
  if (context != nullptr) g_object_unref(context);
  if (launched) return {};
  std::string reason = error != nullptr ? error->message : "no program to open it";
  g_clear_error(&error);
  return fail(std::string(kFailedToOpen) + reason);
}

}  // namespace tessil::gtk
