#include "platform/gtk/page/page_message.hpp"

#include "lib/json/bounded_parser.hpp"
#include "lib/platform/openable_address.hpp"

namespace tessil::gtk {

namespace {

// Compares without an early exit, so the time taken says nothing about how much of a guess
// was right.
bool same_token(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace

bool is_app_uri(std::string_view uri) { return uri.starts_with(kAppRoot); }

bool is_external_openable(std::string_view uri) { return check_openable_address(uri).ok(); }

Result<PageCommand> accept_page_message(std::string_view text, std::string_view window_token,
                                        std::string_view view_uri) {
  if (!is_app_uri(view_uri)) return fail("the page is not one of the app's own");
  auto parsed = parse_bounded_json(text);
  if (!parsed) return fail("unreadable message: " + parsed.error());
  const nlohmann::json& message = *parsed;
  if (!message.is_object()) return fail("the message is not an object");
  auto token = message.find("token");
  if (token == message.end() || !token->is_string() || window_token.empty() ||
      !same_token(token->get_ref<const std::string&>(), window_token)) {
    return fail("missing or wrong token");
  }
  auto cmd = message.find("cmd");
  if (cmd == message.end() || !cmd->is_string()) return fail("the message has no command name");
  PageCommand command;
  command.cmd = cmd->get<std::string>();
  auto args = message.find("args");
  command.args = ArgPayload::of_json(args == message.end() ? nlohmann::json::object() : *args);
  return command;
}

}  // namespace tessil::gtk
