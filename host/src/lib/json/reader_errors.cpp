/*
 * Turns parsed JSON scalars into typed C++ values, or into a one-line text saying why a value was
 * refused. The typed readers look at the kind the JSON library stored, convert when it fits, and
 * otherwise build their message through `invalid_type` or `invalid_value`, which both name the
 * value through `describe_found`. `read_u32` builds on `read_u64` but words its own refusals, so
 * the message names the width the caller asked for.
 */
#include "lib/json/reader_errors.hpp"

#include <charconv>
#include <cstdio>
#include <limits>

namespace tessil {

using nlohmann::json;

namespace {

// Works byte by byte: bytes from 0x80 up are copied unchanged, so multi-byte UTF-8 characters stay
// whole.
void append_escaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\0': out += "\\0"; break;
      default: {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
          char buffer[12];
          std::snprintf(buffer, sizeof buffer, "\\u{%x}", byte);
          out += buffer;
        } else {
          out += c;
        }
      }
    }
  }
}

}  // namespace

std::string shortest_float_text(double value) {
  // Fixed notation can be long: the largest double has 309 digits and the smallest needs about 327
  // characters, so both fit.
  char buffer[400];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  std::string text = ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
  // 2000.0 is first written as "2000" and gains ".0", which keeps it distinct from an integer in
  // messages; infinities and NaN stay bare.
  if (text.find('.') == std::string::npos && text.find("inf") == std::string::npos &&
      text.find("nan") == std::string::npos) {
    text += ".0";
  }
  return text;
}

std::string describe_found(const json& value) {
  switch (value.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return value.get<bool>() ? "boolean `true`" : "boolean `false`";
    case json::value_t::number_integer: return "integer `" + std::to_string(value.get<std::int64_t>()) + "`";
    // Unsigned values are read at their own type; 18446744073709551615 read as signed would be
    // shown as -1.
    case json::value_t::number_unsigned: return "integer `" + std::to_string(value.get<std::uint64_t>()) + "`";
    case json::value_t::number_float: return "floating point `" + shortest_float_text(value.get<double>()) + "`";
    case json::value_t::string: {
      std::string out = "string \"";
      append_escaped(out, value.get_ref<const std::string&>());
      out += '"';
      return out;
    }
    case json::value_t::array: return "sequence";
    case json::value_t::object: return "map";
    case json::value_t::binary: return "byte array";
    case json::value_t::discarded: return "nothing";
  }
  return "unknown";
}

std::string invalid_type(const json& found, std::string_view expected) {
  return "invalid type: " + describe_found(found) + ", expected " + std::string(expected);
}

std::string invalid_value(const json& found, std::string_view expected) {
  return "invalid value: " + describe_found(found) + ", expected " + std::string(expected);
}

std::string invalid_length(std::size_t length, std::string_view expected) {
  return "invalid length " + std::to_string(length) + ", expected " + std::string(expected);
}

std::string missing_field(std::string_view key) { return "missing field `" + std::string(key) + "`"; }

Result<std::string> read_string(const json& value) {
  if (!value.is_string()) return fail(invalid_type(value, "a string"));
  return value.get<std::string>();
}

Result<bool> read_bool(const json& value) {
  if (!value.is_boolean()) return fail(invalid_type(value, "a boolean"));
  return value.get<bool>();
}

Result<std::uint64_t> read_u64(const json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>();
  // The library's integer test is also true for unsigned values, but those have already returned,
  // so only signed storage gets here. A negative number is the right kind but out of range, hence
  // an invalid value.
  if (value.is_number_integer()) {  // values built in code hold small positives as signed
    const auto signed_value = value.get<std::int64_t>();
    if (signed_value >= 0) return static_cast<std::uint64_t>(signed_value);
    return fail(invalid_value(value, "u64"));
  }
  return fail(invalid_type(value, "u64"));
}

Result<std::uint32_t> read_u32(const json& value) {
  auto wide = read_u64(value);
  // The error from `read_u64` names u64, so it is replaced: -1 becomes an invalid value and 2.0 an
  // invalid type, both expecting u32.
  if (!wide) return fail(value.is_number_integer() ? invalid_value(value, "u32") : invalid_type(value, "u32"));
  if (*wide > std::numeric_limits<std::uint32_t>::max()) return fail(invalid_value(value, "u32"));
  return static_cast<std::uint32_t>(*wide);
}

Result<std::int64_t> read_i64(const json& value) {
  // Must come before the integer test below, which also accepts unsigned values and would turn
  // 9223372036854775808 into a negative number.
  if (value.is_number_unsigned()) {
    const auto unsigned_value = value.get<std::uint64_t>();
    if (unsigned_value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return fail(invalid_value(value, "i64"));
    }
    return static_cast<std::int64_t>(unsigned_value);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  return fail(invalid_type(value, "i64"));
}

}  // namespace tessil
