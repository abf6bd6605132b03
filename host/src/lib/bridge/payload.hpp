#pragma once

#include <nlohmann/json.hpp>
#include <utility>

namespace tessil {

/// A command's arguments as the page sent them: a JSON value (normally an object keyed by the
/// camelCase argument names) or a raw byte payload, which no command of ours accepts.
struct ArgPayload {
  enum class Kind { Json, Bytes };

  Kind kind = Kind::Json;
  nlohmann::json value = nlohmann::json::object();

  static ArgPayload of_json(nlohmann::json value) { return ArgPayload{Kind::Json, std::move(value)}; }
  static ArgPayload bytes() { return ArgPayload{Kind::Bytes, nullptr}; }
};

}  // namespace tessil
