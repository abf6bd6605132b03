/*
 * Decides whether an address may be fetched by letting libcurl's URL parser split it and then
 * comparing scheme, host and path. The endpoint check runs the general check first and adds a path
 * test. No connection is opened and no name is resolved here, so the verdict rests on the address
 * text alone.
 */
#include "platform/gtk/update/address_rule.hpp"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <memory>

namespace tessil::update {

namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// Holds a string handed out by curl_url_get, which must be released with curl_free; the destructor
// also covers the early return in parse().
struct CurlText {
  char* text = nullptr;
  ~CurlText() { curl_free(text); }
};

std::string lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Numeric loopback hosts only in their plain forms: "127.1" or "0x7f.1" are not taken apart,
// they simply do not count as loopback.
bool is_loopback_host(const std::string& host) {
  if (host == "localhost") return true;
  if (host == "[::1]") return true;
  in_addr v4{};
  if (::inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  return false;
}

struct Parts {
  std::string scheme, host, path;
};

Result<Parts> parse(std::string_view url) {
  UrlHandle handle(curl_url());
  if (!handle) return fail("out of memory");
  const std::string text(url);
  // With no flags libcurl does not guess a scheme, so "example.com/x" fails here.
  if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
    return fail("not an absolute address: " + text);
  }
  Parts parts;
  for (auto [part, out] : {std::pair{CURLUPART_SCHEME, &parts.scheme}, std::pair{CURLUPART_HOST, &parts.host},
                           std::pair{CURLUPART_PATH, &parts.path}}) {
    CurlText value;
    if (curl_url_get(handle.get(), part, &value.text, 0) != CURLUE_OK || value.text == nullptr) {
      return fail("not an absolute address: " + text);
    }
    *out = value.text;
  }
  parts.scheme = lower(parts.scheme);
  parts.host = lower(parts.host);
  return parts;
}

}  // namespace

Status check_update_address(std::string_view url) {
  auto parts = parse(url);
  if (!parts) return fail(parts.error());
  if (parts->scheme == "https") return {};
  if (parts->scheme == "http" && is_loopback_host(parts->host)) return {};
  return fail("the address " + std::string(url) + " is not https (plain http is allowed only to this machine)");
}

Status check_update_endpoint(std::string_view url) {
  if (auto allowed = check_update_address(url); !allowed) return allowed;
  auto parts = parse(url);
  // The query is not part of the path: "/latest.json?a=1" passes, "/latest.json/" does not.
  if (parts->path != "/latest.json") return fail("the update endpoint's path must be /latest.json: " + std::string(url));
  return {};
}

}  // namespace tessil::update
