/*
 * Maps a path's last extension to a content type by a linear search of a small fixed table.
 */
#include "config/assets/content_type.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace tessil {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 17> kTypes = {{
    {"html", "text/html; charset=utf-8"},
    {"js", "text/javascript"},
    {"mjs", "text/javascript"},
    {"css", "text/css"},
    {"json", "application/json"},
    {"map", "application/json"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"webp", "image/webp"},
    {"svg", "image/svg+xml"},
    {"ico", "image/x-icon"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
    {"mp4", "video/mp4"},
    {"txt", "text/plain"},
}};

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    // The casts matter: std::tolower is undefined for negative values, which a plain char can hold
    // for non-ASCII bytes.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::string_view content_type_for(std::string_view path) {
  // Directories are cut off first so that a dot in one is not taken for an extension:
  // "/v1.2/readme" has none. Without a slash, npos + 1 wraps to 0 and the whole path is kept.
  // "/app.js.map" gives "map".
  const auto name = path.substr(path.rfind('/') + 1);
  const auto dot = name.rfind('.');
  if (dot != std::string_view::npos) {
    const auto extension = name.substr(dot + 1);
    for (const auto& [known, type] : kTypes) {
      if (equal_ignoring_case(extension, known)) return type;
    }
  }
  return "application/octet-stream";
}

}  // namespace tessil
