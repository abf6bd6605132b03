#include "lib/json/bounded_parser.hpp"

#include <string>

#include "lib/json/described_reader.hpp"
#include "lib/json/fast_reader.hpp"
#include "lib/json/utf8.hpp"

namespace tessil {

Status check_json_text(std::string_view text) {
  if (text.size() > kMaxJsonBytes) {
    return fail("JSON text of " + std::to_string(text.size()) + " bytes exceeds the limit of " +
                std::to_string(kMaxJsonBytes) + " bytes");
  }
  // The reference reader's lexer takes byte 0 for the end of its input and would ignore
  // whatever follows it, so a text holding one is refused wherever it sits.
  if (auto nul = text.find('\0'); nul != std::string_view::npos) {
    return fail("JSON text holds a NUL byte (at byte " + std::to_string(nul) + ")");
  }
  if (auto offset = find_invalid_utf8(text)) {
    return fail("JSON text is not valid UTF-8 (at byte " + std::to_string(*offset) + ")");
  }
  return {};
}

Result<nlohmann::json> parse_bounded_json(std::string_view text) {
  // Nearly every text is sound, and the quick reader takes those several times faster; the
  // rest, and whatever it leaves, goes to the reader that can say what is wrong.
  if (text.size() <= kMaxJsonBytes) {
    if (auto value = read_json_fast(text)) return std::move(*value);
  }
  return read_json_described(text);
}

}  // namespace tessil
