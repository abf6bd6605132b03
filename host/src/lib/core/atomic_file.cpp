/*
 * Replaces files by way of a temporary and a rename, and sweeps up temporaries whose writer has
 * died. The two halves share the temporary's name: the writer puts its pid there and the sweep
 * parses it back, so the format must change in both places together.
 */
#include "lib/core/atomic_file.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <string>

namespace tessil {

namespace {

struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// `write` may take only part of the text: if 6 of 10 bytes go out, the loop retries with the last
// 4.
bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

constexpr std::string_view kTemporaryPrefix = ".tessil-write-";
constexpr std::string_view kTemporarySuffix = ".tmp";

// The process that wrote a temporary file, from its name ".tessil-write-<pid>-<n>.tmp".
std::optional<pid_t> temporary_writer(std::string_view name) {
  if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) return std::nullopt;
  name.remove_prefix(kTemporaryPrefix.size());
  pid_t pid = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
  // `.tessil-write-42-7.tmp` gives 42; `.tessil-write-42.tmp` is refused because no dash follows
  // the number. Zero and negative pids must not get through, as `kill` takes those for process
  // groups.
  if (error != std::errc() || pid <= 0 || end == name.data() + name.size() || *end != '-') return std::nullopt;
  return pid;
}

// Signal 0 delivers nothing and only tests for the process. `EPERM` means it exists but may not be
// signalled, so it counts as running.
bool is_running(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

std::optional<int> write_file_atomically(const std::filesystem::path& path, std::string_view text) {
  // Keeps names distinct between threads and calls of this process.
  static std::atomic<std::uint64_t> counter = 0;
  const std::filesystem::path folder = path.parent_path();
  const std::filesystem::path temporary =
      folder / (std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" + std::to_string(counter++) + std::string(kTemporarySuffix));

  // The error arrives by value, so `unlink` cannot overwrite the `errno` being reported.
  auto failed = [&](int error) {
    ::unlink(temporary.c_str());
    return error;
  };
  {
    Descriptor file{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)};
    // Nothing is unlinked here: with `O_EXCL`, a failed open may mean the file belongs to someone
    // else.
    if (file.fd < 0) return errno;
    // The data must reach the disk before the rename, or a crash could leave the target name on
    // incomplete content.
    if (!write_all(file.fd, text) || ::fsync(file.fd) != 0) return failed(errno);
    const int closed = ::close(file.fd);
    // Cleared even when `close` fails, so the destructor cannot close a number that another thread
    // has since been given.
    file.fd = -1;
    if (closed != 0) return failed(errno);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) return failed(errno);
  Descriptor directory{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  // The target already holds the new text here; an error means only that the rename may not
  // survive a crash.
  if (directory.fd < 0 || ::fsync(directory.fd) != 0) return errno;
  return std::nullopt;
}

std::size_t remove_stale_temporaries(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::size_t removed = 0;
  std::error_code error;
  fs::recursive_directory_iterator entries(folder, fs::directory_options::skip_permission_denied, error);
  // An iteration error ends the sweep, and the count so far is returned.
  for (; !error && entries != fs::recursive_directory_iterator(); entries.increment(error)) {
    const fs::directory_entry& entry = *entries;
    auto writer = temporary_writer(entry.path().filename().native());
    std::error_code unreadable;
    if (!writer || is_running(*writer) || !entry.is_regular_file(unreadable)) continue;
    if (::unlink(entry.path().c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace tessil
