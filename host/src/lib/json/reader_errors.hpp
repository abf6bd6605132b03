#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "lib/core/result.hpp"

namespace tessil {

/// The texts in which the host's record and argument readers report a value they cannot take.
/// They carry no line or column, and come in four shapes:
///   "invalid type: <found>, expected <what>"     a value of the wrong kind
///   "invalid value: <found>, expected <what>"    an integer out of range
///   "invalid length <n>, expected <what>"        an array too short or too long
///   "missing field `<key>`"                      a required member absent
/// <found> is one of: null, boolean `true`, integer `7`, floating point `2.0`,
/// string "text" (escaped), sequence, map.

/// How a value is named in the "found" part of an error.
std::string describe_found(const nlohmann::json& value);

std::string invalid_type(const nlohmann::json& found, std::string_view expected);
std::string invalid_value(const nlohmann::json& found, std::string_view expected);
std::string invalid_length(std::size_t length, std::string_view expected);
std::string missing_field(std::string_view key);

/// The shortest decimal text that reads back to `value`, without an exponent, with ".0" after
/// a whole value ("2.0", "2000.0", "0.1").
std::string shortest_float_text(double value);

/// Typed readers for the scalar kinds the records use; each fails with the texts above.
Result<std::string> read_string(const nlohmann::json& value);
Result<bool> read_bool(const nlohmann::json& value);
Result<std::uint64_t> read_u64(const nlohmann::json& value);
Result<std::uint32_t> read_u32(const nlohmann::json& value);
Result<std::int64_t> read_i64(const nlohmann::json& value);

}  // namespace tessil
