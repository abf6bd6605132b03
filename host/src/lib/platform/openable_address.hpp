#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "lib/core/result.hpp"
#include "lib/platform/services.hpp"

namespace tessil {

/// Pages may hand the user's browser only these addresses: absolute http and https addresses
/// with a host, and mailto addresses. Anything else (files, scripts, data, other schemes, our
/// own pages) could run or expose something on this machine, so it is refused before any
/// program is started.
inline constexpr std::string_view kRefusedAddress = "Refused to open address: only http, https and mailto are allowed";
inline constexpr std::string_view kFailedToOpen = "Failed to open address: ";
inline constexpr std::size_t kMaxOpenableAddress = 32 * 1024;

/// Ok when `address` may be opened; otherwise the refusal text above.
Status check_openable_address(std::string_view address);

/// Opens only what `check_openable_address` lets through; refusals never reach `inner`.
class CheckedUrlOpener : public UrlOpener {
 public:
  explicit CheckedUrlOpener(UrlOpener& inner) : inner_(inner) {}
  Status open(const std::string& url) override;

 private:
  UrlOpener& inner_;
};

}  // namespace tessil
