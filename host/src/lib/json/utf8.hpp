#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tessil {

/// The byte offset of the first byte that breaks UTF-8 (overlong forms, surrogates and code
/// points above U+10FFFF included), or none when the whole text is valid.
std::optional<std::size_t> find_invalid_utf8(std::string_view text);

}  // namespace tessil
