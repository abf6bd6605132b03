/*
 * Reads and writes the store's files under one lock per file. Both operations first turn the key
 * into a path, then take that file's lock, and only then touch the disk. Reading checks size and
 * encoding before parsing; writing builds the full text once and then tries to put it in place.
 * Failures are converted to text on the way out.
 */
#include "storage/manager/storage_manager.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <variant>

#include "lib/core/atomic_file.hpp"
#include "lib/json/bounded_parser.hpp"
#include "lib/json/utf8.hpp"
#include "storage/manager/storage_error.hpp"
#include "storage/manager/storage_paths.hpp"

namespace tessil {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds kRetryPause{100};
constexpr std::uint32_t kDefaultAttempts = 3;

Failure storage_failure(const StorageError& error) { return fail(error.text()); }

// Closes a descriptor when it goes out of scope.
struct Descriptor {
  // -1 marks a failed open, which the destructor must not close.
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Reads a whole file; the errno of the failing call otherwise.
std::variant<std::string, int> read_file(const fs::path& path) {
  Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) return errno;
  std::string text;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
    if (got < 0) {
      // A signal interrupted the read before it delivered data, so the same read is tried again.
      if (errno == EINTR) continue;
      // The return value is set before `file` is destroyed, so the `close` there cannot change the
      // reported errno.
      return errno;
    }
    if (got == 0) return text;
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

// One write attempt; the diagnostic of its failure, if any.
std::optional<std::string> write_atomically(const fs::path& path, std::string_view text) {
  if (auto error = write_file_atomically(path, text)) return diagnose_errno(*error);
  return std::nullopt;
}

}  // namespace

StorageManager::StorageManager(fs::path base_dir, StorageOptions options)
    : base_dir_(std::move(base_dir)), options_(options) {}

std::shared_ptr<std::mutex> StorageManager::file_lock(const std::string& lock_key) {
  std::lock_guard lock(table_mutex_);
  // A new key starts with a null pointer. Filling it under `table_mutex_` gives two threads asking
  // for one file the same mutex. The table lock ends on return, so waiting for one file does not
  // block the lookup of another.
  auto& entry = file_locks_[lock_key];
  if (!entry) entry = std::make_shared<std::mutex>();
  return entry;
}

Result<std::optional<json>> StorageManager::read(std::string_view key, const std::optional<std::string>& subdir,
                                                 EntryData data) {
  auto path = storage_file_path(base_dir_, key, subdir);
  if (auto* refused = std::get_if<StorageError>(&path)) return storage_failure(*refused);
  const fs::path& file = std::get<fs::path>(path);

  auto lock = file_lock(storage_lock_key(file));
  // Held to the end of the call, so a write through this manager cannot replace the file between
  // the size check and the read.
  std::lock_guard held(*lock);

  struct stat status {};
  // This is a success holding an empty optional, which lets callers tell an absent entry from a
  // failed read.
  if (::stat(file.c_str(), &status) != 0) return std::optional<json>{};
  // Checked before reading so that an oversized file is not loaded; `read_entry` checks the length
  // of the text actually read again.
  if (static_cast<std::uint64_t>(status.st_size) > kMaxJsonBytes) {
    return storage_failure(StorageError::other("Failed to deserialize data: file of " +
                                               std::to_string(status.st_size) + " bytes exceeds the limit of " +
                                               std::to_string(kMaxJsonBytes) + " bytes"));
  }
  auto text = read_file(file);
  if (auto* error = std::get_if<int>(&text)) {
    return storage_failure(StorageError::other("Failed to read file: " + describe_errno(*error)));
  }
  const std::string& content = std::get<std::string>(text);
  if (find_invalid_utf8(content)) {
    return storage_failure(StorageError::other("Failed to read file: stream did not contain valid UTF-8"));
  }
  auto entry = read_entry(content, data);
  if (!entry) return storage_failure(StorageError::other("Failed to deserialize data: " + entry.error()));
  return std::optional<json>(std::move(*entry));
}

Status StorageManager::write(std::string_view key, const json& value, const std::optional<std::string>& subdir,
                             Clock& clock) {
  auto path = storage_file_path(base_dir_, key, subdir);
  if (auto* refused = std::get_if<StorageError>(&path)) return storage_failure(*refused);
  const fs::path& file = std::get<fs::path>(path);

  auto lock = file_lock(storage_lock_key(file));
  std::lock_guard held(*lock);

  // Serialised once, so every attempt writes the same text and timestamp.
  auto text = serialize_entry(value, clock.now_utc());
  if (!text) return storage_failure(StorageError::validation(text.error()));
  // The limit includes the metadata wrapper: the value `true` written at a whole second takes 98
  // bytes.
  if (options_.max_file_size && text->size() > *options_.max_file_size) {
    return storage_failure(StorageError::too_large(text->size(), *options_.max_file_size));
  }
  if (subdir) {
    std::error_code error;
    // An existing folder is not an error here, and the `error_code` overload reports file system
    // failures without throwing.
    fs::create_directories(base_dir_ / *subdir, error);
    if (error) {
      return storage_failure(StorageError::other("Failed to create subdirectory: " + describe_errno(error.value())));
    }
  }
  const std::uint32_t attempts = options_.retry_attempts.value_or(kDefaultAttempts);
  std::optional<std::string> last_failure;
  // The file lock stays held through the pauses, and the last failure pauses too: three failed
  // attempts add 300 ms. With zero attempts the loop is skipped and the message ends in "None".
  for (std::uint32_t attempt = 0; attempt < attempts; ++attempt) {
    last_failure = write_atomically(file, *text);
    if (!last_failure) return {};
    clock.sleep_for(kRetryPause);
  }
  return storage_failure(StorageError::other("Failed to write file after " + std::to_string(attempts) +
                                             " attempts: " + (last_failure ? "Some(" + *last_failure + ")" : "None")));
}

}  // namespace tessil
