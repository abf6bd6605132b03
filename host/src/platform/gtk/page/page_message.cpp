/*
 * Decides what a page may ask of the host, working on strings alone and keeping no state.
 * New-window addresses are either tested for opening outside the app or reduced to a dashboard
 * route. Bridge messages pass through a chain of checks, from the view's address through the JSON
 * shape to the token and command name, and the first failure ends the chain with its reason.
 */
#include "platform/gtk/page/page_message.hpp"

#include "lib/json/bounded_parser.hpp"
#include "lib/platform/openable_address.hpp"

namespace tessil::gtk {

namespace {

// Compares without an early exit, so the time taken says nothing about how much of a guess
// was right.
bool same_token(std::string_view a, std::string_view b) {
  // Equal lengths also keep `b[i]` in range in the loop below.
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace

bool is_app_uri(std::string_view uri) { return uri.starts_with(kAppRoot); }

bool is_external_openable(std::string_view uri) { return check_openable_address(uri).ok(); }

namespace {

constexpr std::string_view kDashboard = "/dashboard";
constexpr std::string_view kFolderPrefix = "/dashboard/folder/";
constexpr std::size_t kMaxFolderId = 128;

bool is_id_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool is_folder_id(std::string_view id) {
  if (id.empty() || id.size() > kMaxFolderId) return false;
  for (char c : id) {
    if (!is_id_char(c)) return false;
  }
  return true;
}

// Printable ASCII without the blank: what a parsed address holds once the web view encoded it.
bool is_plain_query(std::string_view query) {
  for (char c : query) {
    if (c < '!' || c > '~') return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> dashboard_window_route(std::string_view uri) {
  if (uri.size() > kMaxWindowAddress || !is_app_uri(uri)) return std::nullopt;
  // The root check above guarantees this offset exists; on a shorter address `substr` would throw.
  std::string_view route = uri.substr(kAppRoot.size() - 1);  // from the path's "/"
  route = route.substr(0, route.find('#'));
  const auto query_at = route.find('?');
  const std::string_view path = route.substr(0, query_at);
  const std::string_view query = query_at == std::string_view::npos ? std::string_view{} : route.substr(query_at);
  const bool dashboard =
      path == kDashboard || (path.starts_with(kFolderPrefix) && is_folder_id(path.substr(kFolderPrefix.size())));
  // The path needs no character check of its own, having matched a fixed text or the id alphabet.
  if (!dashboard || !is_plain_query(query)) return std::nullopt;
  return std::string(route);
}

Result<PageCommand> accept_page_message(std::string_view text, std::string_view window_token,
                                        std::string_view view_uri) {
  if (!is_app_uri(view_uri)) return fail("the page is not one of the app's own");
  auto parsed = parse_bounded_json(text);
  if (!parsed) return fail("unreadable message: " + parsed.error());
  const nlohmann::json& message = *parsed;
  if (!message.is_object()) return fail("the message is not an object");
  auto token = message.find("token");
  // An empty window token must be refused here, since `same_token` finds two empty strings equal.
  // The type test comes before `get_ref`, which throws on a non-string.
  if (token == message.end() || !token->is_string() || window_token.empty() ||
      !same_token(token->get_ref<const std::string&>(), window_token)) {
    return fail("missing or wrong token");
  }
  auto cmd = message.find("cmd");
  if (cmd == message.end() || !cmd->is_string()) return fail("the message has no command name");
  PageCommand command;
  command.cmd = cmd->get<std::string>();
  auto args = message.find("args");
  // Absent arguments become an empty object; present ones pass on whatever their JSON type.
  command.args = ArgPayload::of_json(args == message.end() ? nlohmann::json::object() : *args);
  return command;
}

}  // namespace tessil::gtk
