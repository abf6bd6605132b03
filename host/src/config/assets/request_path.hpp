#pragma once

#include <string>
#include <string_view>

namespace tessil {

/// Turns the path of a page's request into the relative asset path that serving starts from:
/// one trailing "/" dropped, percent-escapes decoded (bytes that do not form UTF-8 become
/// U+FFFD, a "%" without two hex digits stays as it is), the leading "/" dropped, and an empty
/// path made "index.html".
std::string normalize_request_path(std::string_view raw_path);

/// `text` with every maximal ill-formed UTF-8 subsequence replaced by U+FFFD.
std::string to_utf8_lossy(std::string_view text);

}  // namespace tessil
