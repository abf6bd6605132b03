#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lib/core/result.hpp"

namespace tessil::update {

struct HttpLimits {
  std::size_t max_bytes = 0;                         ///< the body's cap; more is an error
  std::chrono::milliseconds timeout{0};              ///< the whole request, redirects included; 0: none
  std::chrono::milliseconds connect_timeout{30000};  ///< each connection
  std::chrono::seconds stall_limit{30};              ///< no byte for this long ends the request
  int max_redirects = 5;
};

/// Takes one answer's body as it arrives. Returning a failure ends the request with that text.
class HttpReceiver {
 public:
  virtual ~HttpReceiver() = default;
  /// A successful answer begins: the length it announces, none for a chunked answer.
  virtual Status on_start(std::optional<std::uint64_t> content_length) = 0;
  virtual Status on_data(std::string_view bytes) = 0;
  /// Called between network reads, at least every `wait_limit()`.
  virtual void on_wait() {}
  virtual std::chrono::milliseconds wait_limit() { return std::chrono::milliseconds(500); }
};

/// GET `url` with libcurl, the certificate checked. Every address, the first and each redirect
/// (at most `max_redirects`), must pass the update address rule; redirects are followed here,
/// never by libcurl, so none escapes the rule. Fails, with a reason for the caller to prefix, on
/// an HTTP error, a body over the cap, a body longer or shorter than announced, a cut connection
/// or a timeout.
Status http_get(const std::string& url, const HttpLimits& limits, HttpReceiver& receiver);

}  // namespace tessil::update
