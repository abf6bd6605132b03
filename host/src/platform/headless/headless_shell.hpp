#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "lib/platform/window_shell.hpp"
#include "platform/headless/virtual_clock.hpp"

namespace tessil::headless {

/// One window's state as a test sees it.
struct WindowState {
  WindowRef ref;
  std::string route;
  std::string title;
  std::string url;
  WindowOptions options;
  bool visible = false;
  bool minimized = false;
  bool maximized = false;
  bool above = false;
  bool focused = false;
  bool closed = false;
  std::vector<std::string> scripts;  ///< evaluated scripts, in order
};

/// One request as the shell received it, stamped with the caller's virtual time.
struct ShellOp {
  VirtualClock::ms at;
  std::string op;     ///< "create", "show", "hide", "unminimize", "focus", "always_on_top", "close", "set_title", "eval"
  std::string label;
  std::string detail; ///< the title, script or flag, where the request has one
};

/// The in-memory shell: windows by label with their state, an ordered log of every request,
/// failure injection per window, and an event loop that runs posted tasks on the calling thread
/// and returns once nothing is left to do (a test can drain later posts with `run_pending`).
class HeadlessShell : public WindowShell {
 public:
  /// Pages live under this origin; a window's url is the origin, "/" and its route.
  static constexpr std::string_view kOrigin = "tessil://localhost";

  explicit HeadlessShell(VirtualClock& clock);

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

  // Test controls.
  enum class Request { Visibility, Url, Title, Eval, Focus, Show, Unminimize, Close };
  /// The next create fails with `reason`.
  void fail_next_create(std::string reason);
  /// Every `request` on the window labelled `label` fails with `reason` until cleared.
  void fail_request(const std::string& label, Request request, std::string reason);
  void clear_failures(const std::string& label);
  /// `list()` returns windows in this label order (others follow in creation order).
  void set_list_order(std::vector<std::string> labels);
  /// The user minimises or navigates a window.
  void minimize(const std::string& label);
  void navigate(const std::string& label, std::string url);
  /// Runs tasks posted to the main thread until none is left; returns how many ran.
  std::size_t run_pending();

  /// A copy of the state of the open window `label` (or of a closed window by its ref).
  std::optional<WindowState> window(const std::string& label);
  std::optional<WindowState> window(const WindowRef& ref);
  std::vector<ShellOp> ops();
  std::optional<int> quit_code();

 private:
  WindowState* open_window(const WindowRef& ref);  // caller holds mutex_
  Result<WindowState*> target(const WindowRef& ref, std::optional<Request> request);  // caller holds mutex_
  void record(std::string op, const std::string& label, std::string detail = {});  // caller holds mutex_

  VirtualClock& clock_;
  mutable std::mutex mutex_;
  std::thread::id main_thread_;
  std::uint64_t next_id_ = 1;
  std::map<std::uint64_t, WindowState> windows_;  // by id, open and closed
  std::map<std::string, std::uint64_t> open_by_label_;
  std::optional<std::string> create_failure_;
  std::map<std::string, std::map<Request, std::string>> failures_;
  std::vector<std::string> list_order_;
  std::vector<ShellOp> ops_;
  std::vector<std::function<void()>> ready_;
  std::deque<std::function<void()>> posted_;
  std::optional<int> quit_code_;
};

}  // namespace tessil::headless
