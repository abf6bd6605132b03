/*
 * Opens or reuses a window by label and keeps it in front for a few seconds. An existing window
 * gets a content event if the descriptor carries a map, a new one gets its window type, and both
 * then go through the enhanced focus. The first steps run on the caller's thread; the later
 * release and refocus run on follow-up threads, which share only the app and a window reference.
 * The app must therefore outlive those threads.
 */
#include "lib/windows/window_manager.hpp"

#include <functional>

#include "lib/app/app.hpp"
#include "lib/windows/page_scripts.hpp"

namespace tessil {

namespace {

// A new window starts out on top; without the follow-ups that clear the flag it would stay above
// everything else.
constexpr WindowOptions kNewWindowOptions{
    .resizable = true, .decorated = true, .visible = true, .maximized = true, .centered = true, .always_on_top = true};

// Follow-ups hold the window by reference, never by pointer: once the window closes, their
// requests fail with "window closed" instead of reaching a freed window.
void start_follow_up(App& app, const WindowRef& window, std::string name, std::function<void()> body) {
  auto started = app.threads().start(std::move(name), std::move(body));
  if (!started) {
    // The window is already built and focused; only its later release and refocus are lost.
    app.log().out("⚠️ Failed to start follow-up thread for window: '" + window.label + "': " + started.error());
  }
}

void enhanced_focus_follow_up(App& app, const WindowRef& window) {
  app.clock().sleep_for(focus_timing::kReleaseAfter);
  app.log().out("🎯 Removing always_on_top for window: '" + window.label + "'");
  (void)app.shell().set_always_on_top(window, false);
  app.clock().sleep_for(focus_timing::kRefocusAfterRelease);
  if (auto focused = app.shell().focus(window)) {
    app.log().out("✅ Window focus maintained successfully");
  } else {
    app.log().out("⚠️ Final focus attempt failed: " + focused.error());
  }
}

// Runs beside the enhanced-focus follow-up, which a new window gets as well. Counted from the
// start of the enhanced focus, that one releases at about 3100 ms and refocuses at 3200; this one
// releases at 3600, refocuses at 3700 and checks main at 4200. Main comes last, so showing it
// cannot precede the final refocus.
void new_window_follow_up(App& app, const WindowRef& window) {
  app.clock().sleep_for(focus_timing::kNewWindowReleaseAfter);
  (void)app.shell().set_always_on_top(window, false);
  app.clock().sleep_for(focus_timing::kRefocusAfterRelease);
  (void)app.shell().focus(window);
  app.clock().sleep_for(focus_timing::kRestoreMainAfterRefocus);
  restore_main_window(app);
}

void bring_forward_existing(App& app, const WindowSpec& spec, const WindowRef& window) {
  app.log().out("✅ Focusing existing window: '" + spec.label + "'");
  // The window keeps its page, route and title: it may be in the middle of something.
  app.log().out("✅ Preserving existing window title for '" + spec.label + "'");
  // A descriptor without a map, such as the overview's, sends nothing; an empty identifier still
  // counts as a map and is sent.
  if (spec.map_id) {
    auto sent = app.shell().eval(window, page_script::content_update_event(spec.kind, *spec.map_id));
    if (!sent) app.log().out("❌ Failed to send content update: " + sent.error());
  }
  apply_enhanced_focus(app, window);
}

void create_new(App& app, const WindowSpec& spec) {
  app.log().out("➕ Creating new window: '" + spec.label + "'");
  auto created = app.shell().create(spec.label, spec.url, spec.title, kNewWindowOptions);
  if (!created) {
    app.log().out("❌ Failed to create window '" + spec.label + "': " + created.error());
    // Without a window there is nothing to focus, and main is not restored either.
    return;
  }
  const WindowRef window = *created;
  app.log().out("✅ Successfully created window: '" + spec.label + "'");
  // Sent once, right away: a page whose listener is not installed yet just shows its route.
  auto sent = app.shell().eval(window, page_script::window_type_event(window_type_of(spec.kind)));
  if (!sent) app.log().out("❌ Failed to send window type event: " + sent.error());
  apply_enhanced_focus(app, window);
  start_follow_up(app, window, "new-window-follow-up", [&app, window] { new_window_follow_up(app, window); });
}

}  // namespace

void manage_window(App& app, const WindowSpec& spec) {
  app.log().out("🔍 Managing window: '" + spec.label + "' with title: '" + spec.title + "'");
  if (auto existing = app.shell().find(spec.label)) {
    bring_forward_existing(app, spec, *existing);
  } else {
    create_new(app, spec);
  }
}

// Both the reuse and the creation path end here, so repeated calls for one window each start their
// own follow-up, and an earlier one may release always-on-top while a later one is still waiting.
void apply_enhanced_focus(App& app, const WindowRef& window) {
  app.log().out("🎯 Applying enhanced focus to window: '" + window.label + "'");
  WindowShell& shell = app.shell();
  (void)shell.unminimize(window);
  (void)shell.show(window);
  (void)shell.set_always_on_top(window, true);
  app.clock().sleep_for(focus_timing::kBeforeFocus);
  (void)shell.focus(window);
  start_follow_up(app, window, "enhanced-focus-follow-up", [&app, window] { enhanced_focus_follow_up(app, window); });
}

void restore_main_window(App& app) {
  auto main = app.shell().find(window_label::kMain);
  if (!main) return;
  auto visible = app.shell().is_visible(*main);
  // An unreadable state counts as visible, so main is shown only when it is known to be hidden.
  if (!visible || *visible) return;
  app.log().out("🔼 Restoring main window visibility");
  (void)app.shell().show(*main);
}

}  // namespace tessil
