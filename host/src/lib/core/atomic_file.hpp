#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace tessil {

/// Replaces the file at `path` with `text` so that a reader sees the old content or the new,
/// never a part: a temporary file in the same folder, fsync, rename over the target, fsync of
/// the folder. A failed attempt leaves no temporary file behind. Returns the errno of the call
/// that failed, or none.
std::optional<int> write_file_atomically(const std::filesystem::path& path, std::string_view text);

}  // namespace tessil
