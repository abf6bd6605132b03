#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace tessil {

/// The quick reader behind `parse_bounded_json`: simdjson finds the structure and the values,
/// which are then copied into the tree the rest of the host uses. It only takes texts that the
/// reference reader takes too, and then builds the same tree (types and member order included);
/// anything else (a fault, a limit reached, a number simdjson holds differently) yields none,
/// and the caller reads the text again with `read_json_described`, which says what is wrong.
/// The size limit is the caller's to check first.
std::optional<nlohmann::json> read_json_fast(std::string_view text);

}  // namespace tessil
