/*
 * Decides whether an address may be opened, first by cheap checks on its length and bytes, then by
 * parsing it and testing scheme, host and path. The opener runs this check before it forwards, so
 * its inner opener receives accepted addresses only.
 */
#include "lib/platform/openable_address.hpp"

#include <glib.h>

#include <memory>

namespace tessil {

namespace {

bool has_control_or_blank(std::string_view text) {
  for (char c : text) {
    // Without the cast, a UTF-8 byte above 0x7f would be negative where char is signed and count
    // as a control character.
    auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7f) return true;
  }
  return false;
}

bool equals_ascii_nocase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && g_ascii_strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

Status check_openable_address(std::string_view address) {
  const Status refused = fail(std::string(kRefusedAddress));
  // Blanks and control characters (a line break, say) are never part of a well-formed address;
  // a browser given one might read it as two.
  if (address.empty() || address.size() > kMaxOpenableAddress || has_control_or_blank(address)) return refused;
  // The view need not end in a null, which the C parser requires.
  const std::string text(address);
  GError* error = nullptr;
  std::unique_ptr<GUri, decltype(&g_uri_unref)> uri(g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, &error),
                                                    &g_uri_unref);
  if (!uri) {
    g_clear_error(&error);
    return refused;
  }
  const char* scheme = g_uri_get_scheme(uri.get());
  const char* host = g_uri_get_host(uri.get());
  const char* path = g_uri_get_path(uri.get());
  if (scheme == nullptr) return refused;
  if (equals_ascii_nocase(scheme, "http") || equals_ascii_nocase(scheme, "https")) {
    if (host == nullptr || host[0] == '\0') return refused;
    return {};
  }
  if (equals_ascii_nocase(scheme, "mailto")) {
    if (host != nullptr || path == nullptr || path[0] == '\0') return refused;
    return {};
  }
  return refused;
}

Status CheckedUrlOpener::open(const std::string& url) {
  auto allowed = check_openable_address(url);
  if (!allowed) return allowed;
  return inner_.open(url);
}

}  // namespace tessil
