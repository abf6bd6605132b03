/*
 * Keeps one StorageManager behind a FIFO lock and shapes its results for callers. A new manager is
 * prepared without the lock, which is then held just long enough to swap it in. Reads and writes
 * hold the lock from the slot check to the end of the manager call, so a swap cannot destroy a
 * manager in use.
 */
#include "storage/service/storage_service.hpp"

#include <system_error>

#include "lib/core/atomic_file.hpp"
#include "storage/manager/storage_error.hpp"

namespace tessil {

using nlohmann::json;

namespace {
constexpr std::string_view kNotInitialized = "Storage not initialized";
}

Status StorageService::initialize(std::optional<StorageOptions> options) {
  auto local = dirs_.local_app_data();
  if (!local) return fail(StorageError::other("Could not determine app data directory").text());
  auto base = *local / "Tessil" / "Maps";
  std::error_code error;
  std::filesystem::create_directories(base, error);
  if (error) {
    return fail(StorageError::other("Failed to create storage directory: " + describe_errno(error.value())).text());
  }
  // Writes killed half-way leave their temporary files; nothing else would ever remove them.
  remove_stale_temporaries(base);
  // The path is moved away here, so the cleanup has to come first.
  auto manager = std::make_unique<StorageManager>(std::move(base), options.value_or(StorageOptions{}));
  {
    std::lock_guard held(lock_);
    // The pointer is declared outside this block so that it outlives the guard; after the swap it
    // holds the previous manager, or null on the first call.
    slot_.swap(manager);
  }
  return {};  // the replaced manager and its lock table go here, outside the lock
}

Result<std::optional<json>> StorageService::get_json(std::string_view key, const std::optional<std::string>& subdir) {
  std::lock_guard held(lock_);
  if (!slot_) return fail(std::string(kNotInitialized));
  return slot_->read(key, subdir, EntryData::AnyJson);
}

Result<std::optional<std::string>> StorageService::get_string(std::string_view key,
                                                               const std::optional<std::string>& subdir) {
  std::lock_guard held(lock_);
  if (!slot_) return fail(std::string(kNotInitialized));
  auto data = slot_->read(key, subdir, EntryData::Text);
  if (!data) return fail(data.error());
  if (!*data) return std::optional<std::string>{};
  // get<std::string>() throws for any other JSON type, so this relies on the read having refused
  // such data because of EntryData::Text.
  return std::optional<std::string>((*data)->get<std::string>());
}

Status StorageService::set(std::string_view key, const json& value, const std::optional<std::string>& subdir) {
  std::lock_guard held(lock_);
  if (!slot_) return fail(std::string(kNotInitialized));
  return slot_->write(key, value, subdir, clock_);
}

bool StorageService::is_initialized() {
  std::lock_guard held(lock_);
  return slot_ != nullptr;
}

}  // namespace tessil
