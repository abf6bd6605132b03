#pragma once

#include <filesystem>

#include "lib/core/result.hpp"

namespace tessil::update {

/// The downloaded package on its way to replacing the program: a private (0600) temporary file
/// beside the target, so the final rename stays within one file system. Removed on destruction
/// unless installed.
class PackageFile {
 public:
  /// Creates the temporary file beside `target`. Fails with the system's reason.
  static Result<PackageFile> create_beside(const std::filesystem::path& target);

  PackageFile(PackageFile&& other) noexcept;
  PackageFile& operator=(PackageFile&&) = delete;
  ~PackageFile();

  int fd() const { return fd_; }
  const std::filesystem::path& path() const { return path_; }
  Status write(const char* data, std::size_t size);

  /// Makes the file executable (0755), flushes it to disk, renames it over the target and
  /// flushes the folder, so after a crash the target is wholly old or wholly new.
  Status install_over(const std::filesystem::path& target);

 private:
  PackageFile(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
  int fd_ = -1;
  std::filesystem::path path_;
  bool installed_ = false;
};

}  // namespace tessil::update
