#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string>
#include <vector>

#include "lib/platform/window_shell.hpp"

namespace tessil::gtk {

class DesktopShell;

/// One window: its GTK window, its web view with the view's own content manager (which carries
/// the page object and the bridge channel) and the window's private token. Owned by the shell
/// and touched on the main thread only.
struct PageWindow {
  DesktopShell* shell = nullptr;
  WindowRef ref;
  std::string token;
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
  WebKitUserContentManager* content = nullptr;
  std::string requested_uri;

  bool closing = false;
  bool destroyed = false;
  guint close_deadline = 0;  ///< the timer that destroys a page that does not let go
  std::vector<std::function<void()>> on_gone;

  bool minimized = false;
  bool maximized = false;
  bool above = false;
  bool focused = false;
};

/// Builds the window and its view on `context` and connects every signal the shell handles:
/// the bridge channel, navigation and new-window policy, permission requests, before-unload
/// dialogs, the view's close and the window manager's close button.
/// `extra_script`, when not empty, runs at document start in the top frame before the page object.
void build_page_window(PageWindow& page, WebKitWebContext* context, WebKitSettings* settings,
                       const std::string& title, const WindowOptions& options,
                       const std::string& extra_script = {});

/// Disconnects what `build_page_window` connected to objects that outlive the window.
void release_page_window(PageWindow& page);

}  // namespace tessil::gtk
