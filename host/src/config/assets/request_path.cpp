/*
 * Turns a raw request path into a relative UTF-8 path for asset lookup. Escapes are decoded to
 * bytes first and the UTF-8 repair runs on the result, since one character may be spread over
 * several escapes.
 */
#include "config/assets/request_path.hpp"

#include <cstdint>
#include <optional>

#include "lib/json/utf8.hpp"

namespace tessil {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

std::optional<int> hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

std::string percent_decode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text, so a trailing "%4" is copied as it is. Decoding is a
    // single pass: "%2541" becomes "%41", not "A".
    if (text[i] == '%' && i + 2 < text.size()) {
      auto high = hex_value(text[i + 1]);
      auto low = hex_value(text[i + 2]);
      if (high && low) {
        bytes.push_back(static_cast<char>(*high * 16 + *low));
        i += 2;
        continue;
      }
    }
    bytes.push_back(text[i]);
  }
  return bytes;
}

// How many bytes at `at` form the start of a well-formed sequence that is cut short: they are
// replaced together by one U+FFFD. At least one byte is taken.
std::size_t ill_formed_length(std::string_view text, std::size_t at) {
  const auto lead = static_cast<std::uint8_t>(text[at]);
  std::size_t length;
  // The second byte's range is narrowed for some leads to exclude overlong forms, surrogates and
  // values above U+10FFFF. After E0, the byte 80 is below A0, so only the lead is taken.
  std::uint8_t low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 1;
  }
  std::size_t taken = 1;
  while (taken < length && at + taken < text.size()) {
    const auto next = static_cast<std::uint8_t>(text[at + taken]);
    if (next < low || next > high) break;
    low = 0x80;
    high = 0xBF;
    ++taken;
  }
  return taken;
}

}  // namespace

std::string to_utf8_lossy(std::string_view text) {
  std::string result;
  while (auto bad = find_invalid_utf8(text)) {
    result.append(text.substr(0, *bad));
    result.append(kReplacement);
    // At least one byte goes each round, so the loop ends. E2 82 41 becomes one U+FFFD followed by
    // "A".
    text.remove_prefix(*bad + ill_formed_length(text, *bad));
  }
  result.append(text);
  return result;
}

std::string normalize_request_path(std::string_view raw_path) {
  // This slash is dropped before decoding and the leading one after it, so "/a%2F" gives "a/"
  // while "%2Fa" gives "a".
  if (raw_path.ends_with('/')) raw_path.remove_suffix(1);
  std::string path = to_utf8_lossy(percent_decode(raw_path));
  if (path.starts_with('/')) path.erase(0, 1);
  if (path.empty()) path = "index.html";
  return path;
}

}  // namespace tessil
