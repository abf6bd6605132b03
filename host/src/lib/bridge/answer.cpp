#include "lib/bridge/answer.hpp"

namespace tessil {

std::string answer_envelope(const Answer& answer) {
  // Written by hand so "ok" always comes first; error texts may hold any bytes a system
  // reason carried, so invalid UTF-8 is replaced rather than thrown on.
  constexpr auto kReplace = nlohmann::json::error_handler_t::replace;
  if (answer) return "{\"ok\":true,\"value\":" + answer.value().dump(-1, ' ', false, kReplace) + "}";
  return "{\"ok\":false,\"error\":" + nlohmann::json(answer.error()).dump(-1, ' ', false, kReplace) + "}";
}

}  // namespace tessil
