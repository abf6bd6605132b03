/*
 * Holds the fixed list of commands and finds a row by its name. The row index ties this table to
 * the dispatcher, which keeps one body per row at the same position.
 */
#include "lib/bridge/command_table.hpp"

namespace tessil {

namespace {

// The table is built once, on the first call, and never changes afterwards, so spans, references
// and indices taken from it stay valid.
const std::vector<CommandRow>& rows() {
  using K = ArgKind;
  const std::vector<ArgSpec> map_opening = {{"mapId", K::Text}, {"windowTitle", K::Text}, {"forceNewWindow", K::OptionalBool}};
  static const std::vector<CommandRow> table = {
      {"set_complete", {{"task", K::Text}}},
      {"restart_application", {}},
      {"debug_update_system", {}},
      {"initialize_storage", {{"options", K::OptionalStorageOptions}}},
      {"storage_get_json", {{"key", K::Text}, {"subdir", K::OptionalText}}},
      {"storage_get_string", {{"key", K::Text}, {"subdir", K::OptionalText}}},
      {"storage_set", {{"key", K::Text}, {"value", K::AnyJson}, {"subdir", K::OptionalText}}},
      {"focus_window", {{"windowLabel", K::Text}}},
      {"activate_app", {}},
      {"open_daily_notes_map", map_opening},
      {"open_tasks_map", map_opening},
      {"open_last_map", map_opening},
      {"open_overview_page", {}},
      {"focus_last_map_smart", {}},
      {"focus_last_map_with_id", {{"mapId", K::Text}}},
      {"close_all_windows_except_current", {}, /*receives_caller=*/true},
      {"update_global_shortcuts", {}},
      {"debug_shortcuts", {}},
  };
  return table;
}

}  // namespace

std::span<const CommandRow> command_table() { return rows(); }

// Scans from the top and returns the first match: `focus_window` gives 7, while `Focus_Window`
// gives none.
std::optional<std::size_t> find_command(std::string_view name) {
  const auto& table = rows();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].name == name) return i;
  }
  return std::nullopt;
}

}  // namespace tessil
