#pragma once

#include <array>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "lib/core/result.hpp"
#include "lib/json/reader_errors.hpp"

namespace tessil {

/// One field of a record read from a parsed JSON value: its key, whether it must be given, and
/// how its value is checked and stored.
template <class Record>
struct RecordField {
  std::string_view key;
  bool required;
  Status (*read)(const nlohmann::json& value, Record& record);
};

/// Reads a record the way all of the host's record readers do:
/// - an object: members are visited in the value's own (byte) order; a member whose key names a
///   field (exact comparison) is read, others are skipped; the first failing field ends the
///   reading; then the first required field that was not given, in declaration order, is
///   reported missing;
/// - an array: its elements are the fields in declaration order, every one required (null
///   standing for none); a value of the wrong kind is reported before a wrong length;
/// - anything else: "invalid type: …, expected <expecting>".
template <class Record, std::size_t N>
Result<Record> read_record(const nlohmann::json& value, const std::array<RecordField<Record>, N>& fields,
                           std::string_view expecting) {
  Record record{};
  if (value.is_object()) {
    std::array<bool, N> given{};
    for (const auto& [name, member] : value.items()) {
      for (std::size_t i = 0; i < N; ++i) {
        if (fields[i].key != name) continue;
        if (auto read = fields[i].read(member, record); !read) return fail(read.error());
        given[i] = true;
      }
    }
    for (std::size_t i = 0; i < N; ++i) {
      if (fields[i].required && !given[i]) return fail(missing_field(fields[i].key));
    }
    return record;
  }
  if (value.is_array()) {
    for (std::size_t i = 0; i < N; ++i) {
      if (i >= value.size()) {
        return fail(invalid_length(i, std::string(expecting) + " with " + std::to_string(N) + " elements"));
      }
      if (auto read = fields[i].read(value[i], record); !read) return fail(read.error());
    }
    if (value.size() > N) return fail(invalid_length(value.size(), "fewer elements in array"));
    return record;
  }
  return fail(invalid_type(value, expecting));
}

/// Stores a value read by `reader` into `out`; null leaves an optional field unset.
template <class T, class Reader>
Status store(const nlohmann::json& value, T& out, Reader reader) {
  auto read = reader(value);
  if (!read) return fail(read.error());
  out = std::move(*read);
  return {};
}

template <class T, class Reader>
Status store_optional(const nlohmann::json& value, std::optional<T>& out, Reader reader) {
  if (value.is_null()) return {};
  return store(value, out, reader);
}

}  // namespace tessil
