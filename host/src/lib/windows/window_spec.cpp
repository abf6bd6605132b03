/*
 * Turns labels, titles, kinds and map identifiers into the descriptors the window manager works
 * from. The dashboard and overview builders go through the general one, so copying and the default
 * route are settled in one place.
 */
#include "lib/windows/window_spec.hpp"

#include <string>

namespace tessil {

std::string window_label::per_map(std::string_view map_id) { return "map-" + std::string(map_id); }

std::string window_label::dashboard(unsigned number) { return "dashboard-" + std::to_string(number); }

WindowSpec window_spec(std::string_view label, std::string_view title, std::string_view kind,
                       std::optional<std::string_view> map_id) {
  // Starts as a window without a map, on "/"; the identifier "abc" changes the route to
  // "/map/abc".
  WindowSpec spec{std::string(label), std::string(title), std::string(kind), "/", std::nullopt};
  if (map_id) {
    spec.map_id = std::string(*map_id);
    spec.url = "/map/" + *spec.map_id;
  }
  return spec;
}

std::string_view window_type_of(std::string_view kind) {
  if (kind == window_kind::kTasksMap) return "tasks";
  if (kind == window_kind::kOverviewPage) return "overview";
  if (kind == window_kind::kDailyNotesMap) return "daily-notes";
  // The general map and main kinds both end up here, as does an unknown kind.
  return "last-map";
}

WindowSpec dashboard_window_spec(std::string_view label, std::string_view route) {
  WindowSpec spec = window_spec(label, "Tessil", window_kind::kOverviewPage, std::nullopt);
  spec.url = std::string(route);  // the descriptor derives only "/" or a map's route
  return spec;
}

WindowSpec overview_window_spec() {
  return window_spec(window_label::kOverview, "Overview", window_kind::kOverviewPage, std::nullopt);
}

}  // namespace tessil
