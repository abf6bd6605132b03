#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "lib/core/result.hpp"

namespace tessil {

/// The reference reader behind `parse_bounded_json`: nlohmann's own parser, watched for depth,
/// after the size and UTF-8 check. It is the one that describes a refusal, so every refusal
/// reads the same whichever reader saw the text first.
Result<nlohmann::json> read_json_described(std::string_view text);

}  // namespace tessil
