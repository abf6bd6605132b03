#pragma once

#include <string>
#include <string_view>

namespace tessil {

/// Lower-cases text by the Unicode rules (so the Kelvin sign becomes "k"). Text that is not
/// valid UTF-8 is lower-cased in its ASCII letters only.
std::string unicode_lowercase(std::string_view text);

}  // namespace tessil
