/*
 * Turns version text into numbers and pre-release identifiers, and orders the results. Parsing
 * cuts from the right, first the build part, then the pre-release, so that three plain numbers
 * must remain. The comparison leans on the parser: it ranks numeric identifiers by length and then
 * as text, which is right only because leading zeros were refused.
 */
#include "platform/gtk/update/semver.hpp"

#include <charconv>

namespace tessil::update {

namespace {

bool is_digits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Accepts "0" but not "01". A number too large for the type makes `from_chars` report an error, so
// it is refused and does not wrap.
bool parse_number(std::string_view text, unsigned long long& out) {
  if (!is_digits(text) || (text.size() > 1 && text[0] == '0')) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// Keeps empty pieces: "1..2" gives "1", "" and "2", and an empty text gives one empty piece. The
// parser needs them to refuse stray separators. The views point into the caller's text.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    auto at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

bool is_identifier(std::string_view text) {
  return !text.empty() &&
         text.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-") ==
             std::string_view::npos;
}

}  // namespace

std::strong_ordering operator<=>(const Version& a, const Version& b) {
  if (auto c = a.major <=> b.major; c != 0) return c;
  if (auto c = a.minor <=> b.minor; c != 0) return c;
  if (auto c = a.patch <=> b.patch; c != 0) return c;
  if (a.pre_release.empty() && b.pre_release.empty()) return std::strong_ordering::equal;
  if (a.pre_release.empty()) return std::strong_ordering::greater;
  if (b.pre_release.empty()) return std::strong_ordering::less;
  for (std::size_t i = 0; i < a.pre_release.size() && i < b.pre_release.size(); ++i) {
    const std::string& x = a.pre_release[i];
    const std::string& y = b.pre_release[i];
    const bool x_number = is_digits(x), y_number = is_digits(y);
    if (x_number && y_number) {
      if (auto c = x.size() <=> y.size(); c != 0) return c;  // no leading zeros: longer is larger
      if (auto c = x <=> y; c != 0) return c;
    } else if (x_number != y_number) {
      // A numeric identifier ranks below one with letters or dashes: 1.0.0-1 comes before
      // 1.0.0-alpha.
      return x_number ? std::strong_ordering::less : std::strong_ordering::greater;
    } else if (auto c = x <=> y; c != 0) {
      return c;
    }
  }
  // Every shared identifier is equal here, so the longer list wins: 1.0.0-alpha comes before
  // 1.0.0-alpha.1.
  return a.pre_release.size() <=> b.pre_release.size();
}

Result<Version> parse_version(std::string_view text) {
  std::string quoted = "\"";
  quoted.append(text).append("\"");
  std::string_view rest = text;
  // The plus is looked for before the dash because a build part may hold dashes itself:
  // "1.0.0+a-b" has no pre-release.
  if (auto plus = rest.find('+'); plus != std::string_view::npos) {
    for (auto part : split(rest.substr(plus + 1), '.')) {
      if (!is_identifier(part)) return fail("not a semantic version: " + quoted);
    }
    rest = rest.substr(0, plus);
  }
  Version version;
  if (auto dash = rest.find('-'); dash != std::string_view::npos) {
    for (auto part : split(rest.substr(dash + 1), '.')) {
      if (!is_identifier(part) || (is_digits(part) && part.size() > 1 && part[0] == '0')) {
        return fail("not a semantic version: " + quoted);
      }
      version.pre_release.emplace_back(part);
    }
    rest = rest.substr(0, dash);
  }
  auto numbers = split(rest, '.');
  if (numbers.size() != 3 || !parse_number(numbers[0], version.major) || !parse_number(numbers[1], version.minor) ||
      !parse_number(numbers[2], version.patch)) {
    return fail("not a semantic version: " + quoted);
  }
  return version;
}

}  // namespace tessil::update
