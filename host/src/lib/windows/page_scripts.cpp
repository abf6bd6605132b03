#include "lib/windows/page_scripts.hpp"

#include <nlohmann/json.hpp>

namespace tessil::page_script {

namespace {

// The JSON text of a string without its quotes. Bytes that are not UTF-8 become U+FFFD rather
// than failing: the event is informative, and a page must never receive a broken string.
std::string json_string_contents(std::string_view text) {
  const auto quoted = nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return quoted.substr(1, quoted.size() - 2);
}

}  // namespace

std::string window_type_event(std::string_view window_type) {
  return "window.dispatchEvent(new CustomEvent('window-type-set', { detail: '" + std::string(window_type) + "' }));";
}

std::string content_update_event(std::string_view kind, std::string_view map_id) {
  return R"(window.dispatchEvent(new CustomEvent('window-content-update', { detail: { "type": ")" +
         json_string_contents(kind) + R"(", "id": ")" + json_string_contents(map_id) + R"(" } }));)";
}

}  // namespace tessil::page_script
