/*
 * Keeps GTK windows with their WebKit views and lets other threads drive them. Requests that name
 * a window go through on_window, which hands a closure to run_on_main, looks the id up there and
 * blocks the caller until the closure has run or the loop has stopped. windows_ owns the pages by
 * id, and by_label_ points at those not closing: a window leaves by_label_ when its close begins,
 * and windows_ only after its widget is destroyed. Page messages travel the other way:
 * on_page_message checks them, dispatch passes them to the command handler, and a PendingReply
 * carries the answer back.
 */
#include "platform/gtk/desktop_shell.hpp"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
// Xlib names a type `Status` by a macro; ours is the one meant here.
#undef Status

#include <chrono>
#include <future>

#include "lib/bridge/answer.hpp"
#include "lib/platform/startup_trace.hpp"
#include "platform/gtk/page/page_object.hpp"
#include "platform/gtk/page_window.hpp"
#include "platform/gtk/web_context.hpp"

namespace tessil::gtk {

namespace {

// A page that has not let go of its window by then is closed anyway.
constexpr guint kCloseDeadlineMs = 5000;

gboolean run_posted(gpointer data) {
  (*static_cast<std::function<void()>*>(data))();
  // Keeps the task to a single run; G_SOURCE_CONTINUE would call it again and again.
  return G_SOURCE_REMOVE;
}

// GLib calls this as the destroy notifier, so the closure is freed when its source goes, whether
// or not it ran.
void delete_posted(gpointer data) { delete static_cast<std::function<void()>*>(data); }

// Every leading slash is dropped before the route is joined to kAppRoot, so `settings`,
// `/settings` and `//settings` give the same address, and an empty route or `/` gives kAppRoot
// itself.
std::string app_uri(const std::string& route) {
  std::string_view path = route;
  while (path.starts_with('/')) path.remove_prefix(1);
  return std::string(kAppRoot) + std::string(path);
}

}  // namespace

// The constructing thread counts as the main one until run_event_loop records its own.
DesktopShell::DesktopShell(Settings settings) : settings_(std::move(settings)), main_thread_(std::this_thread::get_id()) {}

// Waiting threads are let go first, then the remaining pages are released while the shell's
// members still exist.
DesktopShell::~DesktopShell() {
  stop_waiters();
  for (auto& [id, page] : windows_) release_page_window(*page);
}

bool DesktopShell::is_main_thread() const { return std::this_thread::get_id() == main_thread_; }

void DesktopShell::post_to_main(std::function<void()> task) {
  g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, run_posted, new std::function<void()>(std::move(task)),
                             delete_posted);
}

// The direct call on the main thread is needed: a request made from a signal handler would
// otherwise wait for the very loop it is holding up. A false result tells the caller that nothing
// it expected from `body` was filled in.
bool DesktopShell::run_on_main(const std::function<void()>& body) {
  if (is_main_thread()) {
    body();
    return true;
  }
  // Only a shortcut: the loop may still stop after this test, which is why the wait below looks at
  // stopped_ again.
  if (stopped_) return false;
  // The waiter may give up when the loop stops; the call then finds itself abandoned and
  // leaves the waiter's (gone) stack alone.
  struct Call {
    // Points into the waiting caller's frame, so it may be followed only while that caller still
    // waits.
    const std::function<void()>* body;
    bool done = false;
    bool abandoned = false;
  };
  // Shared by the waiter and the posted task, so whichever ends last can still read the flags.
  auto call = std::make_shared<Call>(Call{&body});
  post_to_main([this, call] {
    {
      // Read under the same lock in which the waiter sets it. The lock is let go before the body
      // runs, so a slow body does not hold up other waiters.
      std::lock_guard lock(calls_mutex_);
      if (call->abandoned) return;
    }
    (*call->body)();
    std::lock_guard lock(calls_mutex_);
    call->done = true;
    calls_done_.notify_all();
  });
  std::unique_lock lock(calls_mutex_);
  calls_done_.wait(lock, [&] { return call->done || stopped_; });
  // When the call finished and the loop stopped as well, `done` wins and the result counts.
  if (!call->done) call->abandoned = true;
  return call->done;
}

// stopped_ changes under calls_mutex_, so a waiter cannot test it, miss the notification and then
// sleep for good. Nothing resets it: later requests from other threads fail at once.
void DesktopShell::stop_waiters() {
  std::lock_guard lock(calls_mutex_);
  stopped_ = true;
  calls_done_.notify_all();
}

// A closing window counts as gone here although windows_ still owns it, so requests stop the
// moment its close begins. The pointer is for use within the current main-thread call; keep the
// WindowRef, not the pointer.
PageWindow* DesktopShell::open_window(const WindowRef& ref) {
  auto found = windows_.find(ref.id);
  if (found == windows_.end() || found->second->closing || found->second->destroyed) return nullptr;
  return found->second.get();
}

// Looks the window up and uses it inside one main-thread call, so another thread's close cannot
// slip in between. The error is the same for a closed window and a stopped loop. Bodies may
// capture the caller's arguments by reference, because the caller waits for them and an abandoned
// body is not started.
template <class R>
R DesktopShell::on_window(const WindowRef& ref, const std::function<R(PageWindow&)>& body) {
  // Filled on both branches below, so it holds a value whenever `ran` is true.
  std::optional<R> out;
  bool ran = run_on_main([&] {
    PageWindow* page = open_window(ref);
    if (page == nullptr) {
      out.emplace(fail(std::string(kWindowClosed)));
    } else {
      out.emplace(body(*page));
    }
  });
  if (!ran) return fail(std::string(kWindowClosed));
  return std::move(*out);
}

// After the loop has stopped, a call from another thread gets an empty result, the same as for an
// unknown label.
std::optional<WindowRef> DesktopShell::find(std::string_view label) {
  std::optional<WindowRef> found;
  run_on_main([&] {
    auto entry = by_label_.find(label);
    // at() relies on each id in by_label_ being in windows_ too: creation fills windows_ first,
    // and closing erases from by_label_ first.
    if (entry != by_label_.end()) found = windows_.at(entry->second)->ref;
  });
  return found;
}

// The order is that of the labels, as the map sorts them, not that of creation.
std::vector<WindowRef> DesktopShell::list() {
  std::vector<WindowRef> refs;
  run_on_main([&] {
    for (const auto& [label, id] : by_label_) refs.push_back(windows_.at(id)->ref);
  });
  return refs;
}

Result<WindowRef> DesktopShell::create(const std::string& label, const std::string& route, const std::string& title,
                                       const WindowOptions& options) {
  std::optional<Result<WindowRef>> out;
  if (!run_on_main([&] { out.emplace(create_on_main(label, route, title, options)); })) {
    return fail("the event loop has stopped");
  }
  return std::move(*out);
}

// Labels are unique among open windows only. A closing window has already given its label up, so
// the label can be used again at once under a new id. A duplicate is refused before an id is spent
// on it.
Result<WindowRef> DesktopShell::create_on_main(const std::string& label, const std::string& route,
                                               const std::string& title, const WindowOptions& options) {
  if (by_label_.contains(label)) return fail("a window with label `" + label + "` already exists");
  if (!context_) {
    context_ = std::make_unique<WebContext>(settings_.assets, settings_.dirs, settings_.log);
    StartupTrace::mark("web context made");
  }
  auto page = std::make_unique<PageWindow>();
  page->shell = this;
  // Ids count up from 1 and are not reused, so a WindowRef kept from a closed window cannot match
  // a newer window with the same label.
  page->ref = WindowRef{next_id_++, label};
  page->token = new_window_token();
  page->requested_uri = app_uri(route);
  // The page stays where it is on the heap when its unique_ptr moves into the map, so this
  // reference remains valid.
  PageWindow& built = *page;
  windows_.emplace(built.ref.id, std::move(page));
  by_label_[label] = built.ref.id;
  // Both maps already hold the window, so a signal raised during the build can find it.
  build_page_window(built, context_->context(), context_->settings(), title, options,
                    settings_.document_start_script);
  return built.ref;
}

Status DesktopShell::show(const WindowRef& ref) {
  return on_window<Status>(ref, [](PageWindow& page) -> Status {
    // Showing never takes the focus; only an explicit focus request does.
    gtk_window_set_focus_on_map(GTK_WINDOW(page.window), FALSE);
    gtk_widget_show(page.window);
    return {};
  });
}

Status DesktopShell::hide(const WindowRef& ref) {
  return on_window<Status>(ref, [](PageWindow& page) -> Status {
    gtk_widget_hide(page.window);
    return {};
  });
}

Status DesktopShell::unminimize(const WindowRef& ref) {
  return on_window<Status>(ref, [](PageWindow& page) -> Status {
    gtk_window_deiconify(GTK_WINDOW(page.window));
    return {};
  });
}

Status DesktopShell::focus(const WindowRef& ref) {
  return on_window<Status>(ref, [](PageWindow& page) -> Status {
    GtkWindow* window = GTK_WINDOW(page.window);
    // Null until the window is realized. In that case, and on a display other than X11, there is
    // no server time to ask for and GDK_CURRENT_TIME is used.
    GdkWindow* surface = gtk_widget_get_window(page.window);
    // A real server time, so the window manager's focus-stealing rule sees a current request.
    guint32 time = surface != nullptr && GDK_IS_X11_WINDOW(surface) ? gdk_x11_get_server_time(surface)
                                                                    : GDK_CURRENT_TIME;
    gtk_window_present_with_time(window, time);
    return {};
  });
}

Status DesktopShell::set_always_on_top(const WindowRef& ref, bool on_top) {
  return on_window<Status>(ref, [on_top](PageWindow& page) -> Status {
    gtk_window_set_keep_above(GTK_WINDOW(page.window), on_top ? TRUE : FALSE);
    return {};
  });
}

// The notification is registered before begin_close, so a window that goes quickly is not missed.
// On the main thread there is no waiting, since that would block the loop that has to finish the
// close.
Status DesktopShell::close(const WindowRef& ref) {
  auto gone = std::make_shared<std::promise<void>>();
  auto status = on_window<Status>(ref, [this, gone](PageWindow& page) -> Status {
    page.on_gone.push_back([gone] { gone->set_value(); });
    begin_close(page);
    return {};
  });
  if (!status || is_main_thread()) return status;
  // Off the main thread the caller learns of the close once the window is gone; the deadline
  // bounds the wait.
  auto done = gone->get_future();
  // Nothing settles the promise if the loop stops before the window is destroyed, so the wait
  // wakes every 50 ms to look at stopped_.
  while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    if (stopped_) break;
  }
  return {};
}

// A second call changes nothing, so a window gets one deadline and one request to its page.
void DesktopShell::begin_close(PageWindow& page) {
  if (page.closing || page.destroyed) return;
  page.closing = true;
  // The label is free at once, so nothing finds (or reuses) a window that is on its way out.
  auto entry = by_label_.find(page.ref.label);
  if (entry != by_label_.end() && entry->second == page.ref.id) by_label_.erase(entry);
  // The timer keeps the id rather than the page: the page may be erased before the timer fires,
  // and the lookup then finds nothing.
  std::uint64_t id = page.ref.id;
  using Target = std::pair<DesktopShell*, std::uint64_t>;
  // Armed before the page is asked. A page that refuses to close can no longer be reached through
  // open_window, so without the timer its window would stay for good.
  page.close_deadline = g_timeout_add_full(
      G_PRIORITY_DEFAULT, kCloseDeadlineMs,
      [](gpointer data) -> gboolean {
        auto* target = static_cast<Target*>(data);
        auto found = target->first->windows_.find(target->second);
        if (found != target->first->windows_.end() && !found->second->destroyed) {
          // This source ends by returning G_SOURCE_REMOVE; with the id cleared first, code run by
          // the destroy finds no timer left to remove.
          found->second->close_deadline = 0;
          gtk_widget_destroy(found->second->window);
        }
        return G_SOURCE_REMOVE;
      },
      new Target(this, id), [](gpointer data) { delete static_cast<Target*>(data); });
  // Lets the page run its before-unload handlers; the view's "close" then destroys the window.
  webkit_web_view_try_close(page.view);
}

void DesktopShell::on_window_destroyed(PageWindow& page) {
  page.destroyed = true;
  release_page_window(page);
  // The label may belong to a newer window by now. Say window 3, `main`, began closing and window
  // 4 took the label: the entry holds 4, not 3, and stays. Without the id test, window 4 would
  // vanish from find and list.
  auto entry = by_label_.find(page.ref.label);
  if (entry != by_label_.end() && entry->second == page.ref.id) by_label_.erase(entry);
  // Lets callers waiting in close go on. The list is then cleared, as setting a promise twice
  // throws.
  for (auto& notify : page.on_gone) notify();
  page.on_gone.clear();
  // Signal handlers of the dying widgets may still hold the page: it goes on the next turn.
  std::uint64_t id = page.ref.id;
  post_to_main([this, id] {
    windows_.erase(id);
    if (windows_.empty() && loop_running_) quit(0);
  });
}

Result<bool> DesktopShell::is_visible(const WindowRef& ref) {
  return on_window<Result<bool>>(ref, [](PageWindow& page) -> Result<bool> {
    return gtk_widget_get_visible(page.window) == TRUE;
  });
}

Result<std::string> DesktopShell::url(const WindowRef& ref) {
  return on_window<Result<std::string>>(ref, [](PageWindow& page) -> Result<std::string> {
    // Can be null before a load has begun; the address asked for at creation is given instead.
    const char* uri = webkit_web_view_get_uri(page.view);
    return std::string(uri != nullptr ? uri : page.requested_uri);
  });
}

Result<std::string> DesktopShell::title(const WindowRef& ref) {
  return on_window<Result<std::string>>(ref, [](PageWindow& page) -> Result<std::string> {
    const char* title = gtk_window_get_title(GTK_WINDOW(page.window));
    return std::string(title != nullptr ? title : "");
  });
}

Status DesktopShell::set_title(const WindowRef& ref, const std::string& title) {
  return on_window<Status>(ref, [&title](PageWindow& page) -> Status {
    gtk_window_set_title(GTK_WINDOW(page.window), title.c_str());
    return {};
  });
}

// Success means only that WebKit was handed the script. With no completion callback, its result
// and any exception are dropped; use evaluate_for_result where they matter.
Status DesktopShell::eval(const WindowRef& ref, const std::string& script) {
  return on_window<Status>(ref, [&script](PageWindow& page) -> Status {
    // Scripts are queued on the main thread in the order they are sent, and WebKit runs them
    // in that order.
    webkit_web_view_evaluate_javascript(page.view, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
    return {};
  });
}

// Records the calling thread as the main one, since is_main_thread must name the thread that runs
// the loop. An exit code recorded beforehand skips the loop and is returned.
int DesktopShell::run_event_loop() {
  main_thread_ = std::this_thread::get_id();
  if (!exit_code_) {
    std::vector<std::function<void()>> ready;
    ready.swap(ready_);
    post_to_main([this, ready = std::move(ready)] {
      for (const auto& callback : ready) {
        if (exit_code_) break;
        callback();
      }
    });
    loop_running_ = true;
    gtk_main();
    loop_running_ = false;
  }
  // Threads still blocked in run_on_main would otherwise wait for tasks that no loop will run.
  stop_waiters();
  return exit_code_.value_or(0);
}

// The first code stays: after quit(2), the quit(0) that follows the last window's end still leaves
// 2.
void DesktopShell::quit(int code) {
  post_to_main([this, code] {
    if (exit_code_) return;
    exit_code_ = code;
    if (loop_running_) gtk_main_quit();
  });
}

void DesktopShell::on_ready(std::function<void()> callback) { ready_.push_back(std::move(callback)); }

void DesktopShell::set_command_handler(CommandHandler handler) { command_handler_ = std::move(handler); }

// local_origin is true for every command that comes this way, so a page's message has to be
// checked before it gets here. With no handler set, the sender gets an error instead of waiting
// without end.
void DesktopShell::dispatch(const WindowRef& window, PageCommand command, AnswerFn answer) {
  // The core's bridge is called on the main thread, whoever sent the command.
  if (!is_main_thread()) {
    post_to_main([this, window, command = std::move(command), answer = std::move(answer)]() mutable {
      dispatch(window, std::move(command), std::move(answer));
    });
    return;
  }
  if (!command_handler_) {
    answer(fail("Command " + command.cmd + " not found"));
    return;
  }
  command_handler_(window, /*local_origin=*/true, std::move(command.cmd), std::move(command.args), std::move(answer));
}

namespace {

// An answer still owed to a page: the reply and the context its value must be made in. WebKit
// turns the value into the page's answer within the context it gave the message in; a value
// made in any other context (another virtual machine) corrupts WebKit's heap once answers are
// many or large, so that context is held until the answer is sent.
class PendingReply {
 public:
  // Takes its own references, because the answer may come long after the signal handler that
  // supplied both objects has returned.
  PendingReply(WebKitScriptMessageReply* reply, JSCContext* values)
      : reply_(webkit_script_message_reply_ref(reply)), values_(JSC_CONTEXT(g_object_ref(values))) {}
  ~PendingReply() {
    webkit_script_message_reply_unref(reply_);
    g_object_unref(values_);
  }
  // A copy would release both references twice. Closures in a std::function must be copyable, so
  // they share one reply through a shared_ptr.
  PendingReply(const PendingReply&) = delete;
  PendingReply& operator=(const PendingReply&) = delete;

  /// Main thread only.
  void send(const std::string& envelope) {
    JSCValue* value = jsc_value_new_string(values_, envelope.c_str());
    webkit_script_message_reply_return_value(reply_, value);
    g_object_unref(value);
  }

 private:
  WebKitScriptMessageReply* reply_;
  JSCContext* values_;
};

}  // namespace

// The check gets the text, the window's token and the address the view shows now. A refusal is
// logged and also answered, so that the page's call does not stay pending.
void DesktopShell::on_page_message(PageWindow& page, std::string text, JSCContext* values,
                                   WebKitScriptMessageReply* reply) {
  const char* uri = webkit_web_view_get_uri(page.view);
  auto accepted = accept_page_message(text, page.token, uri != nullptr ? uri : "");
  auto pending = std::make_shared<PendingReply>(reply, values);
  if (!accepted) {
    settings_.log.err("⚠️ Refused a bridge message in window `" + page.ref.label + "`: " + accepted.error());
    pending->send(answer_envelope(fail(std::string(kRefusedMessage) + ": " + accepted.error())));
    return;
  }
  // Answers come from the pool; they are sent back on the main thread.
  dispatch(page.ref, std::move(*accepted), [this, pending](Answer answer) {
    // The capture builds the envelope on the answering thread, leaving only the sending to the
    // task, and `pending` keeps the reply alive until then.
    post_to_main([pending, envelope = answer_envelope(answer)] { pending->send(envelope); });
  });
}

Result<std::string> DesktopShell::window_token(const WindowRef& ref) {
  return on_window<Result<std::string>>(ref, [](PageWindow& page) -> Result<std::string> { return page.token; });
}

// The page is not told how this ends: a missing opener and a refused address both show up only in
// the log.
void DesktopShell::on_open_request(PageWindow& page, const std::string& uri) {
  if (settings_.url_opener == nullptr) {
    settings_.log.err("⚠️ No browser to open an address from window `" + page.ref.label + "`");
    return;
  }
  auto opened = settings_.url_opener->open(uri);
  if (!opened) settings_.log.err("❌ Window `" + page.ref.label + "`: " + opened.error());
}

void DesktopShell::set_app_route_window_handler(std::function<void(const std::string& route)> handler) {
  app_route_window_handler_ = std::move(handler);
}

void DesktopShell::on_app_route_window_request(PageWindow& page, const std::string& route) {
  if (!app_route_window_handler_) {
    settings_.log.err("⚠️ No window for `" + route + "` asked by window `" + page.ref.label + "`");
    return;
  }
  app_route_window_handler_(route);
}

// Closing windows are left out. Title, address, visibility and resizability are asked of GTK and
// WebKit at this moment, while the other flags are the values last stored in the page.
std::vector<WindowSnapshot> DesktopShell::snapshots() {
  std::vector<WindowSnapshot> all;
  run_on_main([&] {
    for (const auto& [label, id] : by_label_) {
      const PageWindow& page = *windows_.at(id);
      WindowSnapshot shot;
      shot.ref = page.ref;
      const char* title = gtk_window_get_title(GTK_WINDOW(page.window));
      shot.title = title != nullptr ? title : "";
      const char* uri = webkit_web_view_get_uri(page.view);
      shot.url = uri != nullptr ? uri : page.requested_uri;
      shot.visible = gtk_widget_get_visible(page.window) == TRUE;
      shot.minimized = page.minimized;
      shot.maximized = page.maximized;
      shot.above = page.above;
      shot.focused = page.focused;
      shot.resizable = gtk_window_get_resizable(GTK_WINDOW(page.window)) == TRUE;
      all.push_back(std::move(shot));
    }
  });
  return all;
}

// `body` has to return its value: `return {a: 1}` reaches `done` as `{"a":1}`. A thrown error
// arrives as a failed result with WebKit's message.
void DesktopShell::evaluate_for_result(const WindowRef& ref, const std::string& body, const std::string& world,
                                       std::function<void(Result<std::string>)> done) {
  auto status = on_window<Status>(ref, [&](PageWindow& page) -> Status {
    // On the heap because WebKit calls back after this function has returned; ownership travels
    // with the raw pointer.
    auto* callback = new std::function<void(Result<std::string>)>(std::move(done));
    webkit_web_view_call_async_javascript_function(
        page.view, body.c_str(), static_cast<gssize>(body.size()), nullptr, world.empty() ? nullptr : world.c_str(),
        nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
          // Takes ownership back, so the early return frees the closure as well.
          std::unique_ptr<std::function<void(Result<std::string>)>> finish(
              static_cast<std::function<void(Result<std::string>)>*>(data));
          GError* error = nullptr;
          JSCValue* value =
              webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
          if (value == nullptr) {
            std::string message = error != nullptr ? error->message : "script failed";
            if (error != nullptr) g_error_free(error);
            (*finish)(fail(message));
            return;
          }
          // JSON has no undefined: a body that returns nothing gives `null`, and so does a value
          // that cannot be written as JSON.
          std::string json = "null";
          if (!jsc_value_is_undefined(value)) {
            char* text = jsc_value_to_json(value, 0);
            if (text != nullptr) {
              json = text;
              g_free(text);
            }
          }
          g_object_unref(value);
          (*finish)(json);
        },
        callback);
    return {};
  });
  // `done` is moved away only once the window is found, and that path succeeds, so after a failure
  // it is still here to be called.
  if (!status) done(fail(status.error()));
}

}  // namespace tessil::gtk
