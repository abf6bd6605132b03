/*
 * Finds, opens and remembers map windows. Both managing functions first look for a window that
 * already shows the map, then choose a label to open it under, and finally record the map as the
 * last normal one. They differ in that choice: one falls back to the first general label, the
 * other prefers the map's own label. The recorded map sits behind a lock in the application
 * handle.
 */
#include "lib/windows/map_windows.hpp"

#include <array>

#include "lib/app/app.hpp"
#include "lib/windows/window_manager.hpp"
#include "lib/windows/window_spec.hpp"

namespace tessil {

namespace {

// A general map window that nothing is shown in: hidden, or unable to say. Visible ones are
// left alone, since the user may be reading them.
std::optional<std::string_view> reusable_general_map_window(App& app) {
  // The first match in label order wins. No value means that each general window is either visible
  // or does not exist, so callers need a fallback label.
  for (std::string_view label : window_label::kGeneralMap) {
    auto window = app.shell().find(label);
    if (!window) continue;
    auto visible = app.shell().is_visible(*window);
    if (!visible || !*visible) return label;
  }
  return std::nullopt;
}

void open_general_map_in(App& app, std::string_view label, std::string_view map_id, std::string_view title) {
  manage_window(app, window_spec(label, title, window_kind::kGeneralMap, map_id));
}

}  // namespace

// Only visible windows count, and one whose visibility or address cannot be read is passed over. A
// map open in a hidden window is therefore reported as not found. On success the window has
// already been brought forward, so callers have nothing left to do.
bool find_window_with_map(App& app, std::string_view map_id) {
  app.log().out("🔍 Searching for window with map: " + std::string(map_id));
  const std::string address_piece = "/map/" + std::string(map_id);
  const std::string own_label = window_label::per_map(map_id);
  // The array holds views, so `own_label` must stay a named string that outlives the search.
  const std::array<std::string_view, 7> search = {
      window_label::kDailyNotes,    window_label::kTasks,         window_label::kOverview, window_label::kGeneralMap[0],
      window_label::kGeneralMap[1], window_label::kGeneralMap[2], own_label};

  WindowShell& shell = app.shell();
  for (std::string_view label : search) {
    auto window = shell.find(label);
    if (!window) continue;
    auto visible = shell.is_visible(*window);
    if (!visible || !*visible) continue;
    auto address = shell.url(*window);
    if (!address || address->find(address_piece) == std::string::npos) continue;
    app.log().out("✅ Found map " + std::string(map_id) + " in window '" + window->label + "'");
    apply_enhanced_focus(app, *window);
    return true;
  }
  app.log().out("🔍 No existing window found for map: " + std::string(map_id));
  return false;
}

void manage_general_map(App& app, std::string_view map_id, std::string_view title) {
  app.log().out("🔍 Managing general map: " + std::string(map_id));
  if (!find_window_with_map(app, map_id)) {
    // With no reusable window the first general label is taken, even if its window is visible and
    // showing another map.
    auto label = reusable_general_map_window(app).value_or(window_label::kGeneralMap[0]);
    open_general_map_in(app, label, map_id, title);
  }
  // Recorded in either case, whether the map was found or had to be opened.
  track_last_normal_map(app, map_id);
}

void manage_general_map_with_focus(App& app, std::string_view map_id, std::string_view title) {
  app.log().out("🔍 Managing general map with focus management: " + std::string(map_id));
  const std::string own_label = window_label::per_map(map_id);
  // The map's own window is taken even when hidden: the enhanced focus shows it.
  if (app.shell().find(own_label)) {
    open_general_map_in(app, own_label, map_id, title);
  } else if (!find_window_with_map(app, map_id)) {
    // The fallback is the map's own label, just seen to have no window, so a visible general
    // window keeps its map.
    auto label = reusable_general_map_window(app).value_or(own_label);
    open_general_map_in(app, label, map_id, title);
  }
  track_last_normal_map(app, map_id);
}

// Replaces the earlier identifier, so only the latest map is remembered. The text is copied
// because the caller's view may not outlive the call.
void track_last_normal_map(App& app, std::string_view map_id) {
  // The line is written under the lock so that the log's order matches the record's.
  app.last_normal_map().with([&](std::optional<std::string>& last) {
    last = std::string(map_id);
    app.log().out("📝 Tracked last normal map: " + *last);
  });
}

// Returns a copy, so the caller can use the identifier while another thread records a new one; it
// is empty until a map has been recorded.
std::optional<std::string> last_normal_map(App& app) { return app.last_normal_map().copy(); }

}  // namespace tessil
