#pragma once

#include <cstdint>
#include <string>

namespace tessil {

/// A failed step of the store. Callers only ever see its text.
struct StorageError {
  enum class Kind { NotFound, Validation, Timeout, FileTooLarge, Other };

  Kind kind = Kind::Other;
  std::string detail;
  std::uint64_t size = 0;     ///< FileTooLarge only
  std::uint64_t maximum = 0;  ///< FileTooLarge only

  static StorageError other(std::string detail) { return {Kind::Other, std::move(detail)}; }
  static StorageError validation(std::string detail) { return {Kind::Validation, std::move(detail)}; }
  static StorageError too_large(std::uint64_t size, std::uint64_t maximum) {
    return {Kind::FileTooLarge, {}, size, maximum};
  }

  std::string text() const;
};

/// The system's description of an errno value, e.g. "Is a directory (os error 21)".
std::string describe_errno(int error);
/// The diagnostic form of an errno value:
/// `Os { code: 21, kind: IsADirectory, message: "Is a directory" }`.
std::string diagnose_errno(int error);

}  // namespace tessil
