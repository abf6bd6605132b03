#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "lib/core/result.hpp"
#include "lib/platform/services.hpp"
#include "storage/manager/storage_options.hpp"
#include "storage/manager/storage_record.hpp"

namespace tessil {

/// The store on one base folder: one JSON file per key, a lock per file, and the options of the
/// initialisation that made it. Failures are the texts of StorageError.
class StorageManager {
 public:
  StorageManager(std::filesystem::path base_dir, StorageOptions options);
  StorageManager(const StorageManager&) = delete;
  StorageManager& operator=(const StorageManager&) = delete;

  const std::filesystem::path& base_dir() const { return base_dir_; }
  const StorageOptions& options() const { return options_; }

  /// The stored `data`, none when the file cannot be found (or its status cannot be read).
  Result<std::optional<nlohmann::json>> read(std::string_view key, const std::optional<std::string>& subdir,
                                             EntryData data);
  /// Writes the value with fresh metadata. Each attempt goes to a temporary file that is synced
  /// and renamed over the target, so a failed attempt never leaves a shortened file; a failed
  /// attempt is followed by a 100 ms pause on `clock`.
  Status write(std::string_view key, const nlohmann::json& value, const std::optional<std::string>& subdir,
               Clock& clock);

 private:
  std::shared_ptr<std::mutex> file_lock(const std::string& lock_key);

  std::filesystem::path base_dir_;
  StorageOptions options_;
  std::mutex table_mutex_;
  std::map<std::string, std::shared_ptr<std::mutex>, std::less<>> file_locks_;
};

}  // namespace tessil
