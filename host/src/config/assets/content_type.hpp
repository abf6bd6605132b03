#pragma once

#include <string_view>

namespace tessil {

/// The content type of an asset, from its path's extension (letter case ignored);
/// "application/octet-stream" for any other.
std::string_view content_type_for(std::string_view path);

}  // namespace tessil
