/*
 * Models windows as records in a map and logs the successful changes requested through the shell
 * interface with the virtual time. Requests go through target, which turns a closed window or an
 * injected failure into an error before anything changes. A label index covers open windows only,
 * while closed ones stay reachable by id. The event loop runs the ready callbacks and then the
 * posted tasks, and returns once the queue is empty. One mutex guards all state and is released
 * while callbacks run.
 */
#include "platform/headless/headless_shell.hpp"

#include <algorithm>

namespace tessil::headless {

HeadlessShell::HeadlessShell(VirtualClock& clock) : clock_(clock), main_thread_(std::this_thread::get_id()) {}

// Takes no lock: the caller must already hold mutex_, as with open_window and target.
void HeadlessShell::record(std::string op, const std::string& label, std::string detail) {
  ops_.push_back(ShellOp{clock_.elapsed(), std::move(op), label, std::move(detail)});
}

WindowState* HeadlessShell::open_window(const WindowRef& ref) {
  auto found = windows_.find(ref.id);
  // A closed window keeps its record, so being found is not enough.
  if (found == windows_.end() || found->second.closed) return nullptr;
  return &found->second;
}

Result<WindowState*> HeadlessShell::target(const WindowRef& ref, std::optional<Request> request) {
  WindowState* window = open_window(ref);
  // Being closed wins over an injected failure. Failures are looked up by label, so they also hit
  // a new window that reuses the label.
  if (window == nullptr) return fail(std::string(kWindowClosed));
  if (request) {
    auto per_window = failures_.find(ref.label);
    if (per_window != failures_.end()) {
      auto failure = per_window->second.find(*request);
      if (failure != per_window->second.end()) return fail(failure->second);
    }
  }
  return window;
}

std::optional<WindowRef> HeadlessShell::find(std::string_view label) {
  std::lock_guard lock(mutex_);
  auto found = open_by_label_.find(std::string(label));
  if (found == open_by_label_.end()) return std::nullopt;
  return windows_.at(found->second).ref;
}

std::vector<WindowRef> HeadlessShell::list() {
  std::lock_guard lock(mutex_);
  std::vector<WindowRef> refs;
  // Labels with a chosen place come first, the rest follow by age. With a, b and c open and the
  // order {c, x}, the result is c, a, b; x is skipped because it is not open.
  for (const auto& label : list_order_) {
    auto found = open_by_label_.find(label);
    if (found != open_by_label_.end()) refs.push_back(windows_.at(found->second).ref);
  }
  for (const auto& [id, window] : windows_) {  // ids grow, so this is creation order
    if (window.closed) continue;
    if (std::find(list_order_.begin(), list_order_.end(), window.ref.label) != list_order_.end()) continue;
    refs.push_back(window.ref);
  }
  return refs;
}

Result<WindowRef> HeadlessShell::create(const std::string& label, const std::string& route, const std::string& title,
                                        const WindowOptions& options) {
  std::lock_guard lock(mutex_);
  // Used up by one call and checked before the label, so even a duplicate label gets this reason
  // first.
  if (create_failure_) {
    auto reason = std::move(*create_failure_);
    create_failure_.reset();
    return fail(std::move(reason));
  }
  // close drops the label from the index, so a closed window's label can be used again, under a
  // new id.
  if (open_by_label_.contains(label)) return fail("a window with label `" + label + "` already exists");
  WindowState window;
  window.ref = WindowRef{next_id_++, label};
  window.route = route;
  window.title = title;
  // A route `home` and a route `/home` give the same address; an empty route gives the origin with
  // a slash.
  window.url = std::string(kOrigin) + (route.starts_with('/') ? "" : "/") + route;
  window.options = options;
  window.visible = options.visible;
  window.maximized = options.maximized;
  window.above = options.always_on_top;
  open_by_label_[label] = window.ref.id;
  // Copied out because the record is moved into the map on the next line.
  auto ref = window.ref;
  windows_.emplace(ref.id, std::move(window));
  record("create", label, route);
  return ref;
}

Status HeadlessShell::show(const WindowRef& ref) {
  std::lock_guard lock(mutex_);
  auto window = target(ref, Request::Show);
  // Failed requests return before record, so the log holds only what took effect.
  if (!window) return fail(window.error());
  (*window)->visible = true;
  record("show", ref.label);
  return {};
}

Status HeadlessShell::hide(const WindowRef& ref) {
  std::lock_guard lock(mutex_);
  // Without a Request no failure can be injected here; a closed window is the only error.
  auto window = target(ref, std::nullopt);
  if (!window) return fail(window.error());
  (*window)->visible = false;
  (*window)->focused = false;
  record("hide", ref.label);
  return {};
}

Status HeadlessShell::unminimize(const WindowRef& ref) {
  std::lock_guard lock(mutex_);
  auto window = target(ref, Request::Unminimize);
  if (!window) return fail(window.error());
  (*window)->minimized = false;
  record("unminimize", ref.label);
  return {};
}

Status HeadlessShell::focus(const WindowRef& ref) {
  std::lock_guard lock(mutex_);
  auto window = target(ref, Request::Focus);
  if (!window) return fail(window.error());
  // Clearing the others first keeps at most one window focused.
  for (auto& [id, other] : windows_) other.focused = false;
  (*window)->focused = true;
  record("focus", ref.label);
  return {};
}

Status HeadlessShell::set_always_on_top(const WindowRef& ref, bool on_top) {
  std::lock_guard lock(mutex_);
  auto window = target(ref, std::nullopt);
  if (!window) return fail(window.error());
  (*window)->above = on_top;
  record("always_on_top", ref.label, on_top ? "true" : "false");
  return {};
}

Status HeadlessShell::close(const WindowRef& ref) {
  std::lock_guard lock(mutex_);
  auto window = target(ref, Request::Close);
  if (!window) return fail(window.error());
  (*window)->closed = true;
  (*window)->visible = false;
  (*window)->focused = false;
  // Only the label goes. The record stays in windows_, so a test can still inspect the closed
  // window by its reference.
  open_by_label_.erase(ref.label);
  record("close", ref.label);
  return {};
}

Result<bool> HeadlessShell::is_visible(const WindowRef& ref) {
  std::lock_guard lock(mutex_);
  auto window = target(ref, Request::Visibility);
  if (!window) return fail(window.error());
  return (*window)->visible;
}

Result<std::string> HeadlessShell::url(const WindowRef& ref) {
  std::lock_guard lock(mutex_);
  auto window = target(ref, Request::Url);
  if (!window) return fail(window.error());
  return (*window)->url;
}

Result<std::string> HeadlessShell::title(const WindowRef& ref) {
  std::lock_guard lock(mutex_);
  auto window = target(ref, Request::Title);
  if (!window) return fail(window.error());
  return (*window)->title;
}

Status HeadlessShell::set_title(const WindowRef& ref, const std::string& title) {
  std::lock_guard lock(mutex_);
  // Reading and setting the title share one failure kind, so injecting it breaks both.
  auto window = target(ref, Request::Title);
  if (!window) return fail(window.error());
  (*window)->title = title;
  record("set_title", ref.label, title);
  return {};
}

Status HeadlessShell::eval(const WindowRef& ref, const std::string& script) {
  std::lock_guard lock(mutex_);
  auto window = target(ref, Request::Eval);
  if (!window) return fail(window.error());
  (*window)->scripts.push_back(script);
  record("eval", ref.label, script);
  return {};
}

int HeadlessShell::run_event_loop() {
  std::vector<std::function<void()>> ready;
  {
    std::lock_guard lock(mutex_);
    main_thread_ = std::this_thread::get_id();
    // Taken out under the lock and run without it, so callbacks may call the shell. Each runs
    // once, and one added meanwhile waits for the next run.
    ready.swap(ready_);
  }
  for (auto& callback : ready) {
    callback();
    // A quit skips the remaining ready callbacks, but tasks already posted still run below.
    if (quit_code()) break;
  }
  run_pending();
  return quit_code().value_or(0);
}

void HeadlessShell::quit(int code) {
  std::lock_guard lock(mutex_);
  // The first code wins: quit(3) followed by quit(0) ends with 3.
  if (!quit_code_) quit_code_ = code;
}

void HeadlessShell::on_ready(std::function<void()> callback) {
  std::lock_guard lock(mutex_);
  ready_.push_back(std::move(callback));
}

bool HeadlessShell::is_main_thread() const {
  std::lock_guard lock(mutex_);
  return std::this_thread::get_id() == main_thread_;
}

void HeadlessShell::post_to_main(std::function<void()> task) {
  std::lock_guard lock(mutex_);
  // Queued even when called on the main thread, so the task does not run before run_pending.
  posted_.push_back(std::move(task));
}

std::size_t HeadlessShell::run_pending() {
  std::size_t ran = 0;
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard lock(mutex_);
      if (posted_.empty()) return ran;
      task = std::move(posted_.front());
      // Removed before it runs, so a task may post more. Those run in the same call: if A posts B,
      // the result is 2. A task that keeps posting itself would keep this loop going.
      posted_.pop_front();
    }
    task();
    ++ran;
  }
}

void HeadlessShell::fail_next_create(std::string reason) {
  std::lock_guard lock(mutex_);
  create_failure_ = std::move(reason);
}

void HeadlessShell::fail_request(const std::string& label, Request request, std::string reason) {
  std::lock_guard lock(mutex_);
  // Stays until clear_failures, and a second reason for the same request replaces the first. The
  // window need not exist yet.
  failures_[label][request] = std::move(reason);
}

void HeadlessShell::clear_failures(const std::string& label) {
  std::lock_guard lock(mutex_);
  failures_.erase(label);
}

void HeadlessShell::set_list_order(std::vector<std::string> labels) {
  std::lock_guard lock(mutex_);
  list_order_ = std::move(labels);
}

void HeadlessShell::minimize(const std::string& label) {
  std::lock_guard lock(mutex_);
  auto found = open_by_label_.find(label);
  // Acts as the user would, so it is not logged; a label with no open window is ignored.
  if (found != open_by_label_.end()) windows_.at(found->second).minimized = true;
}

void HeadlessShell::navigate(const std::string& label, std::string url) {
  std::lock_guard lock(mutex_);
  auto found = open_by_label_.find(label);
  if (found != open_by_label_.end()) windows_.at(found->second).url = std::move(url);
}

std::optional<WindowState> HeadlessShell::window(const std::string& label) {
  std::lock_guard lock(mutex_);
  auto found = open_by_label_.find(label);
  // By label only an open window is found; the overload below also returns closed ones. Both give
  // a copy, which does not follow later changes.
  if (found == open_by_label_.end()) return std::nullopt;
  return windows_.at(found->second);
}

std::optional<WindowState> HeadlessShell::window(const WindowRef& ref) {
  std::lock_guard lock(mutex_);
  auto found = windows_.find(ref.id);
  if (found == windows_.end()) return std::nullopt;
  return found->second;
}

std::vector<ShellOp> HeadlessShell::ops() {
  std::lock_guard lock(mutex_);
  return ops_;
}

std::optional<int> HeadlessShell::quit_code() {
  std::lock_guard lock(mutex_);
  return quit_code_;
}

}  // namespace tessil::headless
