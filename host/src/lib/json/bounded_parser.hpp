#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

#include "lib/core/result.hpp"

namespace tessil {

/// Limits that every parse of outside input obeys (bridge messages, storage files,
/// single-instance messages): deep nesting would exhaust the stack of recursive readers and
/// huge texts would exhaust memory, so both are refused before a value is built.
inline constexpr std::size_t kMaxJsonDepth = 128;
inline constexpr std::size_t kMaxJsonBytes = 16u * 1024u * 1024u;

/// Parses one JSON document from outside the process. Refuses, with a description: text over
/// `kMaxJsonBytes`, text holding a NUL byte, text that is not valid UTF-8, nesting deeper than `kMaxJsonDepth` (the
/// outermost array or object is level 1), numbers outside the range of a double, and anything
/// that is not exactly one JSON document surrounded by white space.
Result<nlohmann::json> parse_bounded_json(std::string_view text);

/// The check shared by every bounded reader before it looks at the text: size, NUL bytes and
/// UTF-8.
Status check_json_text(std::string_view text);

}  // namespace tessil
