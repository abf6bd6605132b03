/*
 * Reads the stored shortcut record from JSON by means of one constant field table per record type.
 * The levels nest: the stored record reads its configuration, which reads its four categories,
 * which in turn read their entries. Each level passes a failure up, so one bad entry rejects the
 * whole record and no partial configuration reaches the caller.
 */
#include "lib/shortcuts/shortcut_records.hpp"

#include "lib/json/reader_errors.hpp"
#include "lib/json/record_reader.hpp"

namespace tessil {

using nlohmann::json;

namespace {

// Entry names are free, so a category is walked member by member instead of through a field table.
// An empty object gives an empty category, while an array is refused here, unlike in the records.
Result<ShortcutCategory> read_category(const json& value) {
  if (!value.is_object()) return fail(invalid_type(value, "a map"));
  ShortcutCategory category;
  for (const auto& [name, member] : value.items()) {  // byte order of the names
    auto entry = ShortcutData::deserialize(member);
    // The first bad entry ends the reading; its text is passed on without the entry's name.
    if (!entry) return fail(entry.error());
    category.emplace(name, std::move(*entry));
  }
  return category;
}

using DataField = RecordField<ShortcutData>;
// Row order matters: a record given as an array is matched by position, so moving a row changes
// which value lands in which member. The flag marks the fields that must be present; those marked
// false go through `store_optional` into optional members. The array size has to follow the number
// of rows, since a larger one would leave blank rows at the end.
constexpr std::array<DataField, 7> kDataFields = {{
    {"shortcut", true, [](const json& v, ShortcutData& d) { return store(v, d.shortcut, read_string); }},
    {"alternativeShortcut", false,
     [](const json& v, ShortcutData& d) { return store_optional(v, d.alternative_shortcut, read_string); }},
    {"isCustomizable", false, [](const json& v, ShortcutData& d) { return store_optional(v, d.is_customizable, read_bool); }},
    {"description", false, [](const json& v, ShortcutData& d) { return store_optional(v, d.description, read_string); }},
    {"hostOnly", false, [](const json& v, ShortcutData& d) { return store_optional(v, d.host_only, read_bool); }},
    {"isGlobal", false, [](const json& v, ShortcutData& d) { return store_optional(v, d.is_global, read_bool); }},
    {"category", true, [](const json& v, ShortcutData& d) { return store(v, d.category, read_string); }},
}};

using ConfigField = RecordField<ShortcutConfig>;
// All four categories are required, so a configuration without "style" fails even when only
// "global" is wanted.
constexpr std::array<ConfigField, 4> kConfigFields = {{
    {"global", true, [](const json& v, ShortcutConfig& c) { return store(v, c.global, read_category); }},
    {"general", true, [](const json& v, ShortcutConfig& c) { return store(v, c.general, read_category); }},
    {"map", true, [](const json& v, ShortcutConfig& c) { return store(v, c.map, read_category); }},
    {"style", true, [](const json& v, ShortcutConfig& c) { return store(v, c.style, read_category); }},
}};

using StoredField = RecordField<StoredShortcuts>;
// "config" is handed to the configuration's own reader, which is how the nested tables are
// reached.
constexpr std::array<StoredField, 3> kStoredFields = {{
    {"version", true, [](const json& v, StoredShortcuts& s) { return store(v, s.version, read_string); }},
    {"config", true, [](const json& v, StoredShortcuts& s) { return store(v, s.config, ShortcutConfig::deserialize); }},
    {"timestamp", true, [](const json& v, StoredShortcuts& s) { return store(v, s.timestamp, read_i64); }},
}};

}  // namespace

Result<ShortcutData> ShortcutData::deserialize(const json& value) {
  return read_record(value, kDataFields, "struct ShortcutData");
}

Result<ShortcutConfig> ShortcutConfig::deserialize(const json& value) {
  return read_record(value, kConfigFields, "struct ShortcutConfig");
}

Result<StoredShortcuts> StoredShortcuts::deserialize(const json& value) {
  return read_record(value, kStoredFields, "struct StoredShortcuts");
}

}  // namespace tessil
