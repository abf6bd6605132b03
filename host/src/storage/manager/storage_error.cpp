/*
 * Turns store failures and errno values into the texts callers see. Both errno forms build on the
 * same system message and add the number, and the diagnostic form also adds a kind name.
 */
#include "storage/manager/storage_error.hpp"

#include <cerrno>
#include <cstring>

namespace tessil {

std::string StorageError::text() const {
  switch (kind) {
    case Kind::NotFound: return "Storage item not found: " + detail;
    case Kind::Validation: return "Storage validation error: " + detail;
    case Kind::Timeout: return "Operation timed out: " + detail;
    // The one kind that ignores `detail`: size 2048 with maximum 1024 gives "File size (2048)
    // exceeds maximum allowed size (1024)".
    case Kind::FileTooLarge:
      return "File size (" + std::to_string(size) + ") exceeds maximum allowed size (" + std::to_string(maximum) + ")";
    case Kind::Other: return "Storage error: " + detail;
  }
  // Reached only when `kind` holds a value outside the enumerators.
  return "Storage error: " + detail;
}

namespace {

const char* kind_name(int error) {
  switch (error) {
    case ENOENT: return "NotFound";
    case EACCES:
    case EPERM: return "PermissionDenied";
    case EEXIST: return "AlreadyExists";
    case EISDIR: return "IsADirectory";
    case ENOTDIR: return "NotADirectory";
    case ENOTEMPTY: return "DirectoryNotEmpty";
    case ENOSPC: return "StorageFull";
    case EDQUOT: return "FilesystemQuotaExceeded";
    case EROFS: return "ReadOnlyFilesystem";
    case ENAMETOOLONG: return "InvalidFilename";
    case EINVAL: return "InvalidInput";
    case EBUSY: return "ResourceBusy";
    case EXDEV: return "CrossesDevices";
    case EINTR: return "Interrupted";
    case EIO: return "Uncategorized";
    default: return "Other";
  }
}

std::string message(int error) {
  char buffer[256];
  // The returned pointer may refer to a static string and not to `buffer`, so the result is built
  // from it, copied before `buffer` goes away.
  return strerror_r(error, buffer, sizeof buffer);  // GNU variant: returns the message
}

}  // namespace

std::string describe_errno(int error) { return message(error) + " (os error " + std::to_string(error) + ")"; }

std::string diagnose_errno(int error) {
  return "Os { code: " + std::to_string(error) + ", kind: " + kind_name(error) + ", message: \"" + message(error) +
         "\" }";
}

}  // namespace tessil
