#include "platform/gtk/page_window.hpp"

#include <string_view>

#include "lib/platform/startup_trace.hpp"
#include "platform/gtk/desktop_shell.hpp"
#include "platform/gtk/page/page_message.hpp"
#include "platform/gtk/page/page_object.hpp"

namespace tessil::gtk {

namespace {

constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;

gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                           gpointer data) {
  auto* page = static_cast<PageWindow*>(data);
  std::string text;
  if (jsc_value_is_string(value)) {
    char* chars = jsc_value_to_string(value);
    text = chars;
    g_free(chars);
  }
  page->shell->on_page_message(*page, std::move(text), jsc_value_get_context(value), reply);
  return TRUE;
}

bool is_top_level_blank(std::string_view uri) { return uri == "about:blank"; }

// No page ever gets a view of its own: web addresses go to the user's browser, the
// dashboard's routes to a new app window of the host's making, the rest is dropped.
void hand_over_new_window(PageWindow& page, std::string_view uri) {
  if (is_external_openable(uri)) {
    page.shell->on_open_request(page, std::string(uri));
  } else if (auto route = dashboard_window_route(uri)) {
    page.shell->on_app_route_window_request(page, *route);
  }
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer data) {
  auto* page = static_cast<PageWindow*>(data);
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* raw = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  std::string uri = raw != nullptr ? raw : "";
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    hand_over_new_window(*page, uri);
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  // WebKitGTK asks this for top-level navigations only; frames (previews) load freely.
  if (is_app_uri(uri) || is_top_level_blank(uri)) return FALSE;
  page->shell->log().err("⚠️ Ignored a navigation of window `" + page->ref.label + "` away from the app");
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// window.open arrives here rather than as a new-window decision.
GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer data) {
  auto* page = static_cast<PageWindow*>(data);
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (uri != nullptr) hand_over_new_window(*page, uri);
  return nullptr;
}

gboolean on_permission_request(WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
  webkit_permission_request_deny(request);
  return TRUE;
}

gboolean on_query_permission_state(WebKitWebView*, WebKitPermissionStateQuery* query, gpointer) {
  webkit_permission_state_query_finish(query, WEBKIT_PERMISSION_STATE_DENIED);
  return TRUE;
}

// Closing always leaves: the page's own before-unload work (the leave-map save) has run by then.
gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer) {
  if (webkit_script_dialog_get_dialog_type(dialog) != WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM) return FALSE;
  webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);
  return TRUE;
}

void on_view_close(WebKitWebView*, gpointer data) {
  auto* page = static_cast<PageWindow*>(data);
  if (page->window != nullptr && !page->destroyed) gtk_widget_destroy(page->window);
}

gboolean on_delete_event(GtkWidget*, GdkEvent*, gpointer data) {
  auto* page = static_cast<PageWindow*>(data);
  page->shell->begin_close(*page);
  return TRUE;
}

void on_destroy(GtkWidget*, gpointer data) {
  auto* page = static_cast<PageWindow*>(data);
  page->shell->on_window_destroyed(*page);
}

gboolean on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer data) {
  auto* page = static_cast<PageWindow*>(data);
  auto state = event->new_window_state;
  page->minimized = (state & GDK_WINDOW_STATE_ICONIFIED) != 0;
  page->maximized = (state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
  page->above = (state & GDK_WINDOW_STATE_ABOVE) != 0;
  page->focused = (state & GDK_WINDOW_STATE_FOCUSED) != 0;
  return FALSE;
}

// The load steps and the first mapping of each window, when start-up is traced.
void trace_load(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  static constexpr const char* kSteps[] = {"load started", "load redirected", "load committed", "load finished"};
  auto* page = static_cast<PageWindow*>(data);
  StartupTrace::mark("window " + page->ref.label + " " + kSteps[event]);
}

gboolean trace_map(GtkWidget*, GdkEvent*, gpointer data) {
  auto* page = static_cast<PageWindow*>(data);
  StartupTrace::mark("window " + page->ref.label + " mapped");
  return FALSE;
}

// The GTK window, configured as asked and realized, so even a hidden window is known to the X
// server with its name and icon.
void build_window(PageWindow& page, const std::string& title, const WindowOptions& options) {
  page.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* window = GTK_WINDOW(page.window);
  gtk_window_set_title(window, title.c_str());
  gtk_window_set_default_size(window, options.width.value_or(kDefaultWidth), options.height.value_or(kDefaultHeight));
  gtk_window_set_resizable(window, options.resizable);
  if (options.maximized && !options.resizable) {
    // GTK pins a window that cannot be resized to its default size, which would keep it small
    // however maximized: it gets the size of the work area instead.
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = display != nullptr ? gdk_display_get_primary_monitor(display) : nullptr;
    if (monitor == nullptr && display != nullptr) monitor = gdk_display_get_monitor(display, 0);
    if (monitor != nullptr) {
      GdkRectangle area{};
      gdk_monitor_get_workarea(monitor, &area);
      gtk_window_set_default_size(window, area.width, area.height);
    }
  }
  gtk_window_set_decorated(window, options.decorated);
  if (options.centered) gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  if (options.maximized) gtk_window_maximize(window);
  // A window not shown yet has no state from the window manager; until it has, it is as asked.
  page.maximized = options.maximized;
  page.above = options.always_on_top;
  if (options.always_on_top) gtk_window_set_keep_above(window, TRUE);
  g_signal_connect(page.window, "delete-event", G_CALLBACK(on_delete_event), &page);
  g_signal_connect(page.window, "destroy", G_CALLBACK(on_destroy), &page);
  g_signal_connect(page.window, "window-state-event", G_CALLBACK(on_window_state), &page);
  if (StartupTrace::enabled()) g_signal_connect(page.window, "map-event", G_CALLBACK(trace_map), &page);
  gtk_widget_realize(page.window);
}

// The web view with its own content manager, which carries the page object and the bridge
// channel, put into the window and sent to the page's address.
void build_view(PageWindow& page, WebKitWebContext* context, WebKitSettings* settings,
                const std::string& extra_script) {
  page.content = webkit_user_content_manager_new();
  if (!extra_script.empty()) {
    WebKitUserScript* user_script =
        webkit_user_script_new(extra_script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(page.content, user_script);
    webkit_user_script_unref(user_script);
  }
  const std::string world(kBridgeWorld);
  // The channel and the script that posts to it live in a world of their own: page scripts, of
  // the top frame or of any embedded frame, cannot reach either.
  const std::string page_object = page_object_script(page.ref.label), bridge = bridge_script(page.token);
  for (WebKitUserScript* user_script :
       {webkit_user_script_new(page_object.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr),
        webkit_user_script_new_for_world(bridge.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                         WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world.c_str(), nullptr, nullptr)}) {
    webkit_user_content_manager_add_script(page.content, user_script);
    webkit_user_script_unref(user_script);
  }
  std::string channel(kBridgeChannel);
  webkit_user_content_manager_register_script_message_handler_with_reply(page.content, channel.c_str(),
                                                                         world.c_str());
  std::string signal = "script-message-with-reply-received::" + channel;
  g_signal_connect(page.content, signal.c_str(), G_CALLBACK(on_script_message), &page);

  page.view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                           page.content, "settings", settings, nullptr));
  g_signal_connect(page.view, "decide-policy", G_CALLBACK(on_decide_policy), &page);
  g_signal_connect(page.view, "create", G_CALLBACK(on_create), &page);
  g_signal_connect(page.view, "permission-request", G_CALLBACK(on_permission_request), &page);
  g_signal_connect(page.view, "query-permission-state", G_CALLBACK(on_query_permission_state), &page);
  g_signal_connect(page.view, "script-dialog", G_CALLBACK(on_script_dialog), &page);
  g_signal_connect(page.view, "close", G_CALLBACK(on_view_close), &page);
  if (StartupTrace::enabled()) g_signal_connect(page.view, "load-changed", G_CALLBACK(trace_load), &page);
  gtk_container_add(GTK_CONTAINER(page.window), GTK_WIDGET(page.view));
  gtk_widget_show(GTK_WIDGET(page.view));
  webkit_web_view_load_uri(page.view, page.requested_uri.c_str());
}

}  // namespace

void build_page_window(PageWindow& page, WebKitWebContext* context, WebKitSettings* settings,
                       const std::string& title, const WindowOptions& options,
                       const std::string& extra_script) {
  build_window(page, title, options);
  if (options.visible) {
    // Shown before its view exists: the window manager maps it while the view, and the first
    // view's web process, are set up, which takes far longer than the window itself.
    gtk_widget_show(page.window);
    gdk_display_flush(gtk_widget_get_display(page.window));
    StartupTrace::mark("window " + page.ref.label + " shown");
  }
  build_view(page, context, settings, extra_script);
  StartupTrace::mark("window " + page.ref.label + " load requested");
}

void release_page_window(PageWindow& page) {
  if (page.close_deadline != 0) {
    g_source_remove(page.close_deadline);
    page.close_deadline = 0;
  }
  if (page.content != nullptr) {
    g_signal_handlers_disconnect_by_data(page.content, &page);
    std::string channel(kBridgeChannel);
    std::string world(kBridgeWorld);
    webkit_user_content_manager_unregister_script_message_handler_in_world(page.content, channel.c_str(),
                                                                          world.c_str());
    g_object_unref(page.content);
    page.content = nullptr;
  }
}

}  // namespace tessil::gtk
