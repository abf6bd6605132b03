#include "lib/windows/last_map_focus.hpp"

#include <optional>
#include <string>

#include "lib/app/app.hpp"
#include "lib/bridge/dispatcher.hpp"
#include "lib/windows/map_windows.hpp"
#include "lib/windows/window_manager.hpp"
#include "lib/windows/window_spec.hpp"

namespace tessil {

namespace {

// One of the two single-map windows that `focus_last_map_with_id` may reuse.
struct ReusableWindow {
  std::string_view label;
  std::string_view kind;
  std::string_view address_word;    ///< what its address holds while it shows its own kind of map
  std::string_view fallback_title;  ///< used when its title cannot be read
};

constexpr ReusableWindow kDailyNotes{window_label::kDailyNotes, window_kind::kDailyNotesMap, "daily", "Daily Notes"};
constexpr ReusableWindow kTasks{window_label::kTasks, window_kind::kTasksMap, "task", "Tasks"};

// Hands the map to `reusable` when its address points at the map or at its kind; true when it
// did. An unreadable address rules the window out.
bool reuse_for_map(App& app, const ReusableWindow& reusable, const std::optional<WindowRef>& window,
                   std::string_view map_id) {
  if (!window) return false;
  auto address = app.shell().url(*window);
  if (!address) return false;
  const std::string map_piece = "/map/" + std::string(map_id);
  if (address->find(map_piece) == std::string::npos && address->find(reusable.address_word) == std::string::npos) {
    return false;
  }
  auto title = app.shell().title(*window);
  const std::string window_title = title ? *title : std::string(reusable.fallback_title);
  manage_window(app, window_spec(reusable.label, window_title, reusable.kind, map_id));
  return true;
}

}  // namespace

void focus_last_map_smart(App& app) {
  app.log().out("🎯 Smart focus last map triggered");
  if (auto map_id = last_normal_map(app)) {
    app.log().out("🎯 Found last normal map: " + *map_id);
    if (find_window_with_map(app, *map_id)) {
      app.log().out("✅ Successfully focused last normal map: " + *map_id);
      return;
    }
    app.log().out("⚠️ Last normal map not found, opening it");
    manage_general_map_with_focus(app, *map_id, "Tessil - " + *map_id);
    return;
  }
  app.log().out("🎯 No last normal map tracked - focusing main window");
  auto main = app.shell().find(window_label::kMain);
  if (!main) return;
  // The plain bring-forward: each request is made even when the one before it failed.
  (void)app.shell().unminimize(*main);
  (void)app.shell().show(*main);
  (void)app.shell().focus(*main);
  app.log().out("✅ Focused main window");
}

void focus_last_map_thread(App& app) { focus_last_map_smart(app); }

void focus_last_map_with_id(App& app, std::string_view map_id) {
  app.log().out("🎯 Focus last map with ID: " + std::string(map_id));
  if (find_window_with_map(app, map_id)) return;
  // Both are looked up before either is examined.
  const auto daily_notes = app.shell().find(kDailyNotes.label);
  const auto tasks = app.shell().find(kTasks.label);
  if (reuse_for_map(app, kDailyNotes, daily_notes, map_id)) return;
  if (reuse_for_map(app, kTasks, tasks, map_id)) return;
  manage_general_map(app, map_id, "Tessil - Recent Map");
}

void install_last_map_commands(Dispatcher& dispatcher) {
  dispatcher.set_body("focus_last_map_smart", [](const CommandCall& call) {
    focus_last_map_smart(call.app);
    return CommandOutcome::done();
  });
  dispatcher.set_body("focus_last_map_with_id", [](const CommandCall& call) {
    focus_last_map_with_id(call.app, call.args.text("mapId"));
    return CommandOutcome::done();
  });
}

}  // namespace tessil
