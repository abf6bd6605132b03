#pragma once

#include <string>
#include <string_view>

#include "lib/core/result.hpp"

namespace tessil::update {

/// The one rule for every address the updater fetches (the manifest, a package, each redirect):
/// `https:` with the certificate checked, or plain `http:` only to this machine (127.0.0.0/8,
/// ::1, localhost), where no one on the network can read or change the bytes. Anything else is
/// refused before a request is made. Fails with a text that names the address.
Status check_update_address(std::string_view url);

/// The endpoint's own rule on top: its path is "/latest.json".
Status check_update_endpoint(std::string_view url);

}  // namespace tessil::update
