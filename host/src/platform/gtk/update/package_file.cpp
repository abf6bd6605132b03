#include "platform/gtk/update/package_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace tessil::update {

namespace {

std::string reason(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

}  // namespace

Result<PackageFile> PackageFile::create_beside(const std::filesystem::path& target) {
  std::string name = ".";
  name += target.filename().string();
  name += ".update-XXXXXX";
  std::string pattern = (target.parent_path() / name).string();
  // mkstemp makes the file 0600 and opens it exclusively, so nobody else can have it open.
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return fail(reason(("cannot create a file in " + target.parent_path().string()).c_str()));
  return PackageFile(fd, pattern);
}

PackageFile::PackageFile(PackageFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)), installed_(other.installed_) {
  other.installed_ = true;  // the moved-from shell owns nothing to remove
}

PackageFile::~PackageFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!installed_) ::unlink(path_.c_str());
}

Status PackageFile::write(const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t wrote = ::write(fd_, data, size);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return fail(reason("cannot write the package"));
    data += wrote;
    size -= static_cast<std::size_t>(wrote);
  }
  return {};
}

Status PackageFile::install_over(const std::filesystem::path& target) {
  if (::fchmod(fd_, 0755) != 0) return fail(reason("chmod"));
  if (::fsync(fd_) != 0) return fail(reason("fsync"));
  if (::rename(path_.c_str(), target.c_str()) != 0) return fail(reason("rename"));
  installed_ = true;
  int folder = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    // The new file is in place; a failed folder flush only weakens the crash guarantee.
    ::fsync(folder);
    ::close(folder);
  }
  return {};
}

}  // namespace tessil::update
