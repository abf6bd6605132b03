#pragma once

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "lib/core/result.hpp"

namespace tessil {

/// The time of a write as stored in `last_modified`: RFC 3339 in UTC with the offset "+00:00",
/// and a fraction only when it is not zero, in 3, 6 or 9 digits (the fewest that hold it).
std::string rfc3339_utc(std::chrono::system_clock::time_point time);

/// The text of one storage file: compact JSON, `data` first, then the metadata with
/// `last_modified`, `version` 1 and `checksum` null in that fixed order. Objects inside `data`
/// come out with their members in byte order. Fails only for text that is not valid UTF-8.
Result<std::string> serialize_entry(const nlohmann::json& data, std::chrono::system_clock::time_point written_at);

/// How a read wants the entry's `data`.
enum class EntryData { AnyJson, Text };

/// Reads a storage file's text as a StorageEntry and returns its `data`. Accepts the object form
/// (members in any order, other members skipped, each known member once; `checksum` may be
/// missing, null or text) and the array forms [data, metadata] and
/// [last_modified, version, checksum]. Refuses a byte-order mark, duplicated known members,
/// wrong types, wrong array lengths, trailing text and nesting deeper than 128 levels. A
/// failure is a description ending in the line and column where the reader stopped.
Result<nlohmann::json> read_entry(std::string_view text, EntryData data);

}  // namespace tessil
