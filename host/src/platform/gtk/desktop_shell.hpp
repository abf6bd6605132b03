#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "lib/platform/services.hpp"
#include "lib/platform/shell_builder.hpp"
#include "lib/platform/window_shell.hpp"
#include "platform/gtk/assets/asset_source.hpp"
#include "platform/gtk/page/page_message.hpp"

typedef struct _WebKitScriptMessageReply WebKitScriptMessageReply;
typedef struct _JSCContext JSCContext;

namespace tessil::gtk {

struct PageWindow;
class WebContext;

/// A window's state as the window manager reports it, for diagnostics and the test driver.
struct WindowSnapshot {
  WindowRef ref;
  std::string title;
  std::string url;
  bool visible = false;
  bool minimized = false;
  bool maximized = false;
  bool above = false;
  bool focused = false;
  bool resizable = true;
};

/// The Linux shell: GTK windows, each with one WebKit view on the shared web context, and the
/// GTK main loop. Every GTK and WebKit call runs on the main thread; requests from other
/// threads are handed to it and awaited, and fail once the loop has stopped. Windows are named
/// by id: a closed window's id is never looked up again, so late requests fail with
/// "window closed" instead of touching a freed widget.
class DesktopShell : public WindowShell {
 public:
  struct Settings {
    AssetSource assets;
    DataDirs& dirs;
    LogSink& log;
    /// Receives the addresses a page asks to open in a new window; it refuses all but http,
    /// https and mailto. May be null.
    UrlOpener* url_opener = nullptr;
    /// Run at document start in every window's top frame, in the page's world, before the
    /// page's own scripts; empty for none. Test builds hand the pages their settings this way.
    std::string document_start_script;
  };

  explicit DesktopShell(Settings settings);
  ~DesktopShell() override;
  DesktopShell(const DesktopShell&) = delete;
  DesktopShell& operator=(const DesktopShell&) = delete;

  // WindowShell
  std::optional<WindowRef> find(std::string_view label) override;
  std::vector<WindowRef> list() override;
  Result<WindowRef> create(const std::string& label, const std::string& route, const std::string& title,
                           const WindowOptions& options) override;
  Status show(const WindowRef& window) override;
  Status hide(const WindowRef& window) override;
  Status unminimize(const WindowRef& window) override;
  Status focus(const WindowRef& window) override;
  Status set_always_on_top(const WindowRef& window, bool on_top) override;
  /// Off the main thread, returns once the window is gone; on it, once the close has begun
  /// (the label is free at once either way).
  Status close(const WindowRef& window) override;
  Result<bool> is_visible(const WindowRef& window) override;
  Result<std::string> url(const WindowRef& window) override;
  Result<std::string> title(const WindowRef& window) override;
  Status set_title(const WindowRef& window, const std::string& title) override;
  Status eval(const WindowRef& window, const std::string& script) override;
  int run_event_loop() override;
  void quit(int code) override;
  void on_ready(std::function<void()> callback) override;
  bool is_main_thread() const override;
  void post_to_main(std::function<void()> task) override;

  /// Where the pages' accepted commands go (the core's bridge).
  void set_command_handler(CommandHandler handler);
  /// Sends a command as a page of `window` would after its message was accepted; from any
  /// thread, the core's bridge is reached on the main thread.
  void dispatch(const WindowRef& window, PageCommand command, AnswerFn answer);
  /// Where a page's request for a new window on one of the app's dashboard routes goes; it
  /// runs on the main thread with the route. Without one such requests are dropped.
  void set_app_route_window_handler(std::function<void(const std::string& route)> handler);
  /// The state of every open window.
  std::vector<WindowSnapshot> snapshots();
  /// Runs `body` as an async function in the window's top frame and hands its awaited result,
  /// as JSON text, to `done` (on the main thread). `world` names a script world; the page's own
  /// when empty.
  void evaluate_for_result(const WindowRef& window, const std::string& body, const std::string& world,
                           std::function<void(Result<std::string>)> done);

  /// The window's bridge token; for the test driver only.
  Result<std::string> window_token(const WindowRef& window);

  // Called from the window's signal handlers, on the main thread.
  // `values` is the context of the message's own value, in which its answer is made.
  void on_page_message(PageWindow& window, std::string text, JSCContext* values, WebKitScriptMessageReply* reply);
  void on_open_request(PageWindow& window, const std::string& uri);
  void on_app_route_window_request(PageWindow& window, const std::string& route);
  void begin_close(PageWindow& window);
  void on_window_destroyed(PageWindow& window);
  LogSink& log() { return settings_.log; }

  /// Runs `body` on the main thread and waits for it; false when the loop stopped first.
  bool run_on_main(const std::function<void()>& body);

 private:
  /// Runs `body` on the open window `ref` on the main thread.
  template <class R>
  R on_window(const WindowRef& ref, const std::function<R(PageWindow&)>& body);
  PageWindow* open_window(const WindowRef& ref);  // main thread
  Result<WindowRef> create_on_main(const std::string& label, const std::string& route, const std::string& title,
                                   const WindowOptions& options);
  void stop_waiters();

  Settings settings_;
  std::thread::id main_thread_;
  std::unique_ptr<WebContext> context_;
  CommandHandler command_handler_;
  std::function<void(const std::string&)> app_route_window_handler_;
  std::vector<std::function<void()>> ready_;
  std::uint64_t next_id_ = 1;
  std::map<std::uint64_t, std::unique_ptr<PageWindow>> windows_;  // every window not yet destroyed
  std::map<std::string, std::uint64_t, std::less<>> by_label_;    // open windows (not closing)
  bool loop_running_ = false;
  std::optional<int> exit_code_;

  std::mutex calls_mutex_;
  std::condition_variable calls_done_;
  std::atomic<bool> stopped_{false};
};

}  // namespace tessil::gtk
