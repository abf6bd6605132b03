/*
 * Describes the options as a table of names and setters, which the generic record reader applies
 * to the JSON value.
 */
#include "storage/manager/storage_options.hpp"

#include "lib/json/reader_errors.hpp"
#include "lib/json/record_reader.hpp"

namespace tessil {

using nlohmann::json;

namespace {

using Field = RecordField<StorageOptions>;

// In declaration order, which is also the order of the array form.
constexpr std::array<Field, 4> kFields = {{
    {"max_file_size", false, [](const json& v, StorageOptions& o) { return store_optional(v, o.max_file_size, read_u64); }},
    {"timeout", false, [](const json& v, StorageOptions& o) { return store_optional(v, o.timeout, read_u64); }},
    {"validation", false, [](const json& v, StorageOptions& o) { return store_optional(v, o.validation, read_bool); }},
    {"retry_attempts", false, [](const json& v, StorageOptions& o) { return store_optional(v, o.retry_attempts, read_u32); }},
}};

}  // namespace

// A row's position in `kFields` is its position in the array form, so moving a row changes which
// array element sets which option.
Result<StorageOptions> read_storage_options(const json& value) {
  return read_record(value, kFields, "struct StorageOptions");
}

}  // namespace tessil
