#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "lib/core/result.hpp"
#include "lib/platform/services.hpp"
#include "storage/manager/storage_manager.hpp"
#include "storage/manager/storage_options.hpp"
#include "storage/service/fifo_mutex.hpp"

namespace tessil {

/// The host's managed storage service: one FIFO lock around a slot that is empty until the
/// first successful initialisation and then holds one StorageManager. Every read and write holds
/// the lock for its whole run (file work, retries and pauses included), so the store performs one
/// operation at a time, in the order the operations asked. Failures are texts; "Storage not
/// initialized" while the slot is empty. The service writes no log lines.
class StorageService {
 public:
  StorageService(DataDirs& dirs, Clock& clock) : dirs_(dirs), clock_(clock) {}
  StorageService(const StorageService&) = delete;
  StorageService& operator=(const StorageService&) = delete;

  /// Creates `Tessil/Maps` under the local application-data folder (outside the lock), then
  /// installs a new manager with these options and an empty lock table. A failure leaves the
  /// slot as it was. Safe to call at any time, from any thread, any number of times.
  Status initialize(std::optional<StorageOptions> options = std::nullopt);

  /// The stored value (null included), or none when nothing is stored under the key.
  Result<std::optional<nlohmann::json>> get_json(std::string_view key, const std::optional<std::string>& subdir);
  /// The stored text, or none; stored data that is not text is a failure.
  Result<std::optional<std::string>> get_string(std::string_view key, const std::optional<std::string>& subdir);
  Status set(std::string_view key, const nlohmann::json& value, const std::optional<std::string>& subdir);

  bool is_initialized();
  /// Operations waiting for the service lock; lets tests see that a caller is queued.
  std::uint64_t waiting_operations() const { return lock_.waiting(); }

 private:
  DataDirs& dirs_;
  Clock& clock_;
  FifoMutex lock_;
  std::unique_ptr<StorageManager> slot_;
};

}  // namespace tessil
