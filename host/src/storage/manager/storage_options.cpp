#include "storage/manager/storage_options.hpp"

#include <array>
#include <string_view>

#include "lib/json/reader_errors.hpp"

namespace tessil {

using nlohmann::json;

namespace {

constexpr std::string_view kExpecting = "struct StorageOptions";
constexpr std::string_view kExpectingArray = "struct StorageOptions with 4 elements";

template <class T, class Read>
Status read_optional(const json& value, std::optional<T>& out, Read read) {
  if (value.is_null()) return {};
  auto result = read(value);
  if (!result) return fail(result.error());
  out = *result;
  return {};
}

// One reader per field, in declaration order (the order of the array form).
Status read_field(std::size_t index, const json& value, StorageOptions& options) {
  switch (index) {
    case 0: return read_optional(value, options.max_file_size, read_u64);
    case 1: return read_optional(value, options.timeout, read_u64);
    case 2: return read_optional(value, options.validation, read_bool);
    default: return read_optional(value, options.retry_attempts, read_u32);
  }
}

constexpr std::array<std::string_view, 4> kFields = {"max_file_size", "timeout", "validation", "retry_attempts"};

}  // namespace

Result<StorageOptions> read_storage_options(const json& value) {
  StorageOptions options;
  if (value.is_object()) {
    // Members are visited in the value's own (byte) order, so the first bad one is reported.
    for (const auto& [name, member] : value.items()) {
      for (std::size_t i = 0; i < kFields.size(); ++i) {
        if (name != kFields[i]) continue;
        if (auto read = read_field(i, member, options); !read) return fail(read.error());
      }
    }
    return options;
  }
  if (value.is_array()) {
    for (std::size_t i = 0; i < kFields.size(); ++i) {
      if (i >= value.size()) return fail(invalid_length(i, kExpectingArray));
      if (auto read = read_field(i, value[i], options); !read) return fail(read.error());
    }
    if (value.size() > kFields.size()) return fail(invalid_length(value.size(), "fewer elements in array"));
    return options;
  }
  return fail(invalid_type(value, kExpecting));
}

}  // namespace tessil
