#include "lib/shortcuts/unicode_lowercase.hpp"

#include <glib.h>

#include <algorithm>

#include "lib/json/utf8.hpp"

namespace tessil {

std::string unicode_lowercase(std::string_view text) {
  if (find_invalid_utf8(text)) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return lowered;
  }
  // GLib's result is NUL-terminated, so NUL characters are kept by lowering the runs between them.
  std::string result;
  for (;;) {
    const auto end = text.find('\0');
    const auto run = text.substr(0, end);
    gchar* lowered = g_utf8_strdown(run.data(), static_cast<gssize>(run.size()));
    result += lowered;
    g_free(lowered);
    if (end == std::string_view::npos) return result;
    result += '\0';
    text.remove_prefix(end + 1);
  }
}

}  // namespace tessil
