/*
 * Supplies the bodies that the dispatcher runs for window commands and binds each to its command
 * name. A body reads its arguments from the call, logs, then hands the work to the window manager,
 * the general-map helpers or the shell. Opening problems stay in the log, so those commands answer
 * done even when no window appeared; only focusing by label can report a failure.
 */
#include "lib/windows/window_commands.hpp"

#include <string>

#include "lib/app/app.hpp"
#include "lib/bridge/dispatcher.hpp"
#include "lib/windows/map_windows.hpp"
#include "lib/windows/window_manager.hpp"
#include "lib/windows/window_spec.hpp"

namespace tessil {

namespace {

// The daily-notes and tasks windows are single: `forceNewWindow` has been type-checked by the
// bridge and changes nothing for them.
CommandBody open_fixed_map_window(std::string line, std::string_view label, std::string_view kind) {
  // The log prefix is owned by the closure, but label and kind are views: pass only text that
  // outlives the dispatcher, as the constants used below do.
  return [line = std::move(line), label, kind](const CommandCall& call) {
    const auto& map_id = call.args.text("mapId");
    call.app.log().out(line + map_id);
    // The identifier is passed even when empty, so the route is then "/map/" and not "/".
    manage_window(call.app, window_spec(label, call.args.text("windowTitle"), kind, map_id));
    return CommandOutcome::done();
  };
}

CommandOutcome open_last_map(const CommandCall& call) {
  const auto& map_id = call.args.text("mapId");
  const auto& title = call.args.text("windowTitle");
  call.app.log().out("🧪 Opening last map: " + map_id);
  // An absent flag counts as false and takes the path that reuses general map windows.
  if (call.args.optional_bool("forceNewWindow").value_or(false)) {
    manage_general_map_with_focus(call.app, map_id, title);
  } else {
    manage_general_map(call.app, map_id, title);
  }
  return CommandOutcome::done();
}

CommandOutcome open_overview_page(const CommandCall& call) {
  call.app.log().out("🧪 Opening overview page");
  manage_window(call.app, overview_window_spec());
  return CommandOutcome::done();
}

// The plain bring-forward: no always-on-top, no pause, no follow-up.
CommandOutcome focus_window(const CommandCall& call) {
  const auto& label = call.args.text("windowLabel");
  call.app.log().out("Focusing window: " + label);
  auto window = call.app.shell().find(label);
  // Checked before any request, so an unknown label changes nothing on screen.
  if (!window) return CommandOutcome::failed("Window '" + label + "' not found");
  WindowShell& shell = call.app.shell();
  (void)shell.unminimize(*window);
  (void)shell.show(*window);
  (void)shell.focus(*window);
  call.app.log().out("Focus attempt completed for: " + label);
  return CommandOutcome::done();
}

CommandOutcome activate_app(const CommandCall& call) {
  call.app.log().out("Activating app to foreground");
  // With no main window there is nothing to focus, and the command still succeeds.
  if (auto main = call.app.shell().find(window_label::kMain)) (void)call.app.shell().focus(*main);
  return CommandOutcome::done();
}

}  // namespace

void install_window_commands(Dispatcher& dispatcher) {
  dispatcher.set_body("open_daily_notes_map",
                      open_fixed_map_window("🧪 Opening daily notes map: ", window_label::kDailyNotes,
                                            window_kind::kDailyNotesMap));
  dispatcher.set_body("open_tasks_map",
                      open_fixed_map_window("🧪 Opening tasks map: ", window_label::kTasks, window_kind::kTasksMap));
  dispatcher.set_body("open_last_map", open_last_map);
  dispatcher.set_body("open_overview_page", open_overview_page);
  dispatcher.set_body("focus_window", focus_window);
  dispatcher.set_body("activate_app", activate_app);
}

}  // namespace tessil
