/*
 * Reads the arguments of one command call into typed values, then hands them out by key.
 * `read_arguments` walks the specs in order, looks up each key in the JSON object and lets
 * `read_one` convert the member by its kind; the first failure ends the walk, so a caller holds
 * either a complete set or an error text. The getters lean on that: `text` and `json` throw when
 * the stored type differs from the one asked for, while the optional getters return none.
 */
#include "lib/bridge/arguments.hpp"

#include <stdexcept>

#include "lib/json/reader_errors.hpp"

namespace tessil {

using nlohmann::json;

// Null means the key was never set. A declared optional argument without a value still has an
// entry, which holds `std::monostate`, so the getters test the type as well as the pointer.
const CommandArgs::Value* CommandArgs::find(std::string_view key) const {
  auto found = values_.find(key);
  return found == values_.end() ? nullptr : &found->second;
}

// The reference points into this object and lives only as long as it does. Calling this for an
// `OptionalText` key works while the page sends a string and throws once it is absent or null.
const std::string& CommandArgs::text(std::string_view key) const {
  const auto* value = find(key);
  if (value == nullptr || !std::holds_alternative<std::string>(*value)) {
    throw std::logic_error("command read text argument `" + std::string(key) + "` that its row does not declare");
  }
  return std::get<std::string>(*value);
}

// None also covers a key outside the row, so a misspelt key here raises no error, unlike in
// `text`.
std::optional<std::string> CommandArgs::optional_text(std::string_view key) const {
  const auto* value = find(key);
  if (value != nullptr && std::holds_alternative<std::string>(*value)) return std::get<std::string>(*value);
  return std::nullopt;
}

std::optional<bool> CommandArgs::optional_bool(std::string_view key) const {
  const auto* value = find(key);
  if (value != nullptr && std::holds_alternative<bool>(*value)) return std::get<bool>(*value);
  return std::nullopt;
}

std::optional<StorageOptions> CommandArgs::storage_options(std::string_view key) const {
  const auto* value = find(key);
  if (value != nullptr && std::holds_alternative<StorageOptions>(*value)) return std::get<StorageOptions>(*value);
  return std::nullopt;
}

const json& CommandArgs::json(std::string_view key) const {
  const auto* value = find(key);
  // Inside the class the name `json` means this method, so the type has to be spelled in full.
  if (value == nullptr || !std::holds_alternative<nlohmann::json>(*value)) {
    throw std::logic_error("command read JSON argument `" + std::string(key) + "` that its row does not declare");
  }
  return std::get<nlohmann::json>(*value);
}

namespace {

bool is_required(ArgKind kind) { return kind == ArgKind::Text || kind == ArgKind::AnyJson; }

// The reason an argument cannot be read, or its value.
Result<CommandArgs::Value> read_one(std::string_view command, const ArgSpec& spec, const json* member) {
  const std::string key(spec.key);
  if (member == nullptr) {
    if (is_required(spec.kind)) return fail("command " + std::string(command) + " missing required key " + key);
    // The empty value is `std::monostate`, which each optional getter reports as none.
    return CommandArgs::Value{};
  }
  switch (spec.kind) {
    case ArgKind::Text: {
      auto text = read_string(*member);
      if (!text) return fail(text.error());
      return CommandArgs::Value{std::move(*text)};
    }
    case ArgKind::OptionalText: {
      // Null has to become none before the string reader sees it; the `Text` case has no such
      // step.
      if (member->is_null()) return CommandArgs::Value{};
      auto text = read_string(*member);
      if (!text) return fail(text.error());
      return CommandArgs::Value{std::move(*text)};
    }
    case ArgKind::OptionalBool: {
      if (member->is_null()) return CommandArgs::Value{};
      auto flag = read_bool(*member);
      if (!flag) return fail(flag.error());
      return CommandArgs::Value{*flag};
    }
    case ArgKind::OptionalStorageOptions: {
      if (member->is_null()) return CommandArgs::Value{};
      auto options = read_storage_options(*member);
      if (!options) return fail(options.error());
      return CommandArgs::Value{*options};
    }
    // Null is kept as a JSON value, not as `std::monostate`, so `json` can tell a sent null from a
    // missing argument.
    case ArgKind::AnyJson: return CommandArgs::Value{*member};
  }
  // Reached only by a kind outside the enumerators, since each case above returns.
  return fail("unknown argument kind");
}

}  // namespace

Result<CommandArgs> read_arguments(std::string_view command, const std::vector<ArgSpec>& specs,
                                   const ArgPayload& payload) {
  CommandArgs args;
  for (const auto& spec : specs) {
    auto error = [&](const std::string& reason) {
      return fail("invalid args `" + std::string(spec.key) + "` for command `" + std::string(command) + "`: " + reason);
    };
    // The test sits inside the loop, so a command without specs accepts a byte payload.
    if (payload.kind == ArgPayload::Kind::Bytes) {
      return error("command " + std::string(command) + " expected a value for key " + std::string(spec.key) +
                   " but the IPC call used a bytes payload");
    }
    const json* member = nullptr;
    // With the payload `[1]` the member stays null: a `Text` key then fails as missing and an
    // `OptionalText` key reads as none.
    if (payload.value.is_object()) {
      auto found = payload.value.find(spec.key);
      if (found != payload.value.end()) member = &*found;
    }
    auto value = read_one(command, spec, member);
    if (!value) return error(value.error());
    args.set(spec.key, std::move(*value));
  }
  return args;
}

}  // namespace tessil
