/*
 * Creates or accepts a per-user folder and then checks it, whichever way it came about. Type,
 * owner and mode are tested on the path itself, and the first mismatch fails with the folder's
 * name.
 */
#include "platform/gtk/linux_services/private_folder.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "storage/manager/storage_error.hpp"

namespace tessil::gtk {

namespace {

std::string octal_mode(mode_t mode) {
  // Masking with 07777 leaves at most four octal digits, so eight bytes hold the text and its
  // terminator.
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

}  // namespace

Result<std::filesystem::path> private_runtime_folder(const EnvLookup& env, const std::filesystem::path& fallback_base) {
  auto runtime = resolve_xdg_dirs(env).runtime_dir;
  const std::filesystem::path folder =
      runtime ? *runtime / "tessil" : fallback_base / ("tessil-" + std::to_string(::getuid()));
  const std::string name = "the private folder " + folder.string();

  // Creating first and accepting EEXIST avoids a gap between an existence test and the creation.
  if (::mkdir(folder.c_str(), 0700) == 0) {
    // The umask may have taken bits away; the mode must be exactly 0700.
    if (::chmod(folder.c_str(), 0700) != 0) return fail("cannot set the mode of " + name + ": " + describe_errno(errno));
  } else if (errno != EEXIST) {
    return fail("cannot create " + name + ": " + describe_errno(errno));
  }
  struct stat status {};
  // lstat does not follow a symbolic link, so a link to a folder fails the S_ISDIR test.
  if (::lstat(folder.c_str(), &status) != 0) return fail("cannot inspect " + name + ": " + describe_errno(errno));
  if (!S_ISDIR(status.st_mode)) return fail(name + " is not a real folder");
  if (status.st_uid != ::getuid()) return fail(name + " belongs to another user");
  if ((status.st_mode & 07777) != 0700) return fail(name + " has mode " + octal_mode(status.st_mode) + ", not 0700");
  return folder;
}

}  // namespace tessil::gtk
