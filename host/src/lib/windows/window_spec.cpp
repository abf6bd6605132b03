#include "lib/windows/window_spec.hpp"

namespace tessil {

std::string window_label::per_map(std::string_view map_id) { return "map-" + std::string(map_id); }

WindowSpec window_spec(std::string_view label, std::string_view title, std::string_view kind,
                       std::optional<std::string_view> map_id) {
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
  return "last-map";
}

WindowSpec overview_window_spec() {
  return window_spec(window_label::kOverview, "Overview", window_kind::kOverviewPage, std::nullopt);
}

}  // namespace tessil
