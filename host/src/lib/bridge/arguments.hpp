#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "lib/bridge/payload.hpp"
#include "lib/core/result.hpp"
#include "storage/manager/storage_options.hpp"

namespace tessil {

/// The kinds of argument a command takes from the page.
enum class ArgKind {
  Text,                    ///< a string; absent → missing, null → type error
  OptionalText,            ///< a string; absent or null → none
  OptionalBool,            ///< true or false; absent or null → none
  OptionalStorageOptions,  ///< a StorageOptions value; absent or null → none
  AnyJson,                 ///< required; any value, null included
};

struct ArgSpec {
  std::string_view key;
  ArgKind kind;
};

/// The arguments of one call, read and checked before the body runs.
class CommandArgs {
 public:
  using Value = std::variant<std::monostate, std::string, bool, nlohmann::json, StorageOptions>;

  /// A required text argument.
  const std::string& text(std::string_view key) const;
  std::optional<std::string> optional_text(std::string_view key) const;
  std::optional<bool> optional_bool(std::string_view key) const;
  std::optional<StorageOptions> storage_options(std::string_view key) const;
  /// A required any-JSON argument.
  const nlohmann::json& json(std::string_view key) const;

  void set(std::string_view key, Value value) { values_[std::string(key)] = std::move(value); }

 private:
  const Value* find(std::string_view key) const;
  std::map<std::string, Value, std::less<>> values_;
};

/// Reads `specs` in order from the payload. The first argument that cannot be read ends the
/// reading with "invalid args `KEY` for command `NAME`: REASON". A payload that is not a JSON
/// object counts as an object with no members; a byte payload fails at the first key read.
Result<CommandArgs> read_arguments(std::string_view command, const std::vector<ArgSpec>& specs,
                                   const ArgPayload& payload);

}  // namespace tessil
