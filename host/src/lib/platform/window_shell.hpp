#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/core/result.hpp"

namespace tessil {

/// A window as the core names it. The id is never reused, so a reference kept after its window
/// closed keeps naming that closed window: every request on it then fails with "window closed",
/// even when a new window has taken the same label.
struct WindowRef {
  std::uint64_t id = 0;
  std::string label;

  friend bool operator==(const WindowRef&, const WindowRef&) = default;
};

/// The text of every request on a window that no longer exists.
inline constexpr std::string_view kWindowClosed = "window closed";

struct WindowOptions {
  bool resizable = true;
  bool decorated = true;
  bool visible = true;
  bool maximized = false;
  bool centered = false;
  bool always_on_top = false;
  std::optional<int> width{};  ///< logical pixels; the shell's default when unset
  std::optional<int> height{};
};

/// The desktop shell's windows and event loop. Window requests may be made from any thread: a
/// shell whose toolkit is single-threaded hands them to the main thread and waits for the answer
/// (the main thread itself never waits on the command pool, so this cannot deadlock).
class WindowShell {
 public:
  virtual ~WindowShell() = default;

  virtual std::optional<WindowRef> find(std::string_view label) = 0;
  /// Every open window, in no defined order.
  virtual std::vector<WindowRef> list() = 0;
  /// Creates a window on `route` (a path of the app's own pages). A taken label is refused with
  /// "a window with label `X` already exists".
  virtual Result<WindowRef> create(const std::string& label, const std::string& route,
                                   const std::string& title, const WindowOptions& options) = 0;

  virtual Status show(const WindowRef& window) = 0;
  virtual Status hide(const WindowRef& window) = 0;
  virtual Status unminimize(const WindowRef& window) = 0;
  virtual Status focus(const WindowRef& window) = 0;
  virtual Status set_always_on_top(const WindowRef& window, bool on_top) = 0;
  /// Returns once the window is gone; its label is free from then on.
  virtual Status close(const WindowRef& window) = 0;
  /// A minimised window counts as visible; only a hidden one is not.
  virtual Result<bool> is_visible(const WindowRef& window) = 0;
  /// The page's full address (scheme, host, path, query, fragment).
  virtual Result<std::string> url(const WindowRef& window) = 0;
  virtual Result<std::string> title(const WindowRef& window) = 0;
  virtual Status set_title(const WindowRef& window, const std::string& title) = 0;
  /// Queues a script for the window's top frame and returns; fails only when the window is gone.
  virtual Status eval(const WindowRef& window, const std::string& script) = 0;

  /// Runs the event loop on the calling (main) thread until `quit`; returns the exit code.
  virtual int run_event_loop() = 0;
  virtual void quit(int code) = 0;
  /// Called on the main thread once the loop runs.
  virtual void on_ready(std::function<void()> callback) = 0;
  virtual bool is_main_thread() const = 0;
  /// Runs `task` on the main thread later; never waits for it.
  virtual void post_to_main(std::function<void()> task) = 0;
};

}  // namespace tessil
