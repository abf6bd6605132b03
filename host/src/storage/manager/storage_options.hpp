#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "lib/core/result.hpp"

namespace tessil {

/// Options of the local store. All four are optional; a page that passes none gets no size
/// limit and three write attempts.
struct StorageOptions {
  std::optional<std::uint64_t> max_file_size{};  ///< bytes of the whole file text; no limit when unset
  std::optional<std::uint64_t> timeout{};       ///< kept, not used by any operation
  std::optional<bool> validation{};             ///< kept, not used by any operation
  std::optional<std::uint32_t> retry_attempts{}; ///< write attempts; 3 when unset

  friend bool operator==(const StorageOptions&, const StorageOptions&) = default;
};

/// Reads options from a JSON value: an object whose known members may be missing or null, or
/// an array of exactly four elements in the order above. Fails with the reader error texts
/// (lib/json/reader_errors.hpp).
Result<StorageOptions> read_storage_options(const nlohmann::json& value);

}  // namespace tessil
