#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "storage/manager/storage_error.hpp"

namespace tessil {

/// The file of a key: base, then the subfolder when one is given, then key + ".json". Keys and
/// subfolders that could lead outside the base folder are refused before anything touches the
/// disk: NUL anywhere; a separator ("/" or "\") or ".." as a key; a subfolder that is absolute,
/// has a drive prefix or holds a ".." step. An empty subfolder adds nothing. A subfolder may
/// hold several levels ("a/b").
std::variant<std::filesystem::path, StorageError> storage_file_path(const std::filesystem::path& base,
                                                                   std::string_view key,
                                                                   const std::optional<std::string>& subdir);

/// The name of a file's lock, made from the path `storage_file_path` accepted: normalised, so
/// every spelling of one file ("a", "a/", "a//", "./a"; an empty subfolder or none) shares one
/// lock. Compared as exact text.
std::string storage_lock_key(const std::filesystem::path& file);

}  // namespace tessil
