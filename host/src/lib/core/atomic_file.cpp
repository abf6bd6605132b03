#include "lib/core/atomic_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace tessil {

namespace {

struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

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

}  // namespace

std::optional<int> write_file_atomically(const std::filesystem::path& path, std::string_view text) {
  static std::atomic<std::uint64_t> counter = 0;
  const std::filesystem::path folder = path.parent_path();
  const std::filesystem::path temporary =
      folder / (".tessil-write-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp");

  auto failed = [&](int error) {
    ::unlink(temporary.c_str());
    return error;
  };
  {
    Descriptor file{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)};
    if (file.fd < 0) return errno;
    if (!write_all(file.fd, text) || ::fsync(file.fd) != 0) return failed(errno);
    const int closed = ::close(file.fd);
    file.fd = -1;
    if (closed != 0) return failed(errno);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) return failed(errno);
  Descriptor directory{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (directory.fd < 0 || ::fsync(directory.fd) != 0) return errno;
  return std::nullopt;
}

}  // namespace tessil
