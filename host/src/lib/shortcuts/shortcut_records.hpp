#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "lib/core/result.hpp"

namespace tessil {

/// One action's shortcut as the front end stores it. The reader checks kinds only; the texts
/// are parsed where they are used.
struct ShortcutData {
  std::string shortcut;
  std::optional<std::string> alternative_shortcut;  ///< an empty text is a text, not none
  std::optional<bool> is_customizable;              ///< unset when absent or null
  std::optional<std::string> description;
  std::optional<bool> host_only;
  std::optional<bool> is_global;
  std::string category;  ///< not compared with the category that holds the entry

  /// An object read by key (exact names; others skipped) or an array of the seven values in
  /// field order. Errors are the reader texts of lib/json/reader_errors.hpp.
  static Result<ShortcutData> deserialize(const nlohmann::json& value);

  friend bool operator==(const ShortcutData&, const ShortcutData&) = default;
};

/// Display name → entry. Ordered by the names' bytes, which keeps logs stable; nothing may rely
/// on that order.
using ShortcutCategory = std::map<std::string, ShortcutData>;

/// The four categories of the stored configuration.
struct ShortcutConfig {
  ShortcutCategory global;
  ShortcutCategory general;
  ShortcutCategory map;
  ShortcutCategory style;

  /// An object with the four categories (others skipped) or an array of them in this order.
  /// One bad category or entry fails the whole reading with that entry's own text.
  static Result<ShortcutConfig> deserialize(const nlohmann::json& value);

  friend bool operator==(const ShortcutConfig&, const ShortcutConfig&) = default;
};

/// The stored record: `version` and `timestamp` are checked for their kind only.
struct StoredShortcuts {
  std::string version;
  ShortcutConfig config;
  std::int64_t timestamp = 0;

  static Result<StoredShortcuts> deserialize(const nlohmann::json& value);
};

}  // namespace tessil
