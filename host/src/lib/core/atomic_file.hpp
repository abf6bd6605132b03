#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

namespace tessil {

/// Replaces the file at `path` with `text` so that a reader sees the old content or the new,
/// never a part: a temporary file in the same folder, fsync, rename over the target, fsync of
/// the folder. A failed attempt leaves no temporary file behind. Returns the errno of the call
/// that failed, or none.
std::optional<int> write_file_atomically(const std::filesystem::path& path, std::string_view text);

/// Removes, in `folder` and below, the temporary files of writers that were killed between
/// creating and renaming them: those named for a process that is no longer running. Files of
/// this process and of running ones are left to their writers. Returns how many went.
std::size_t remove_stale_temporaries(const std::filesystem::path& folder);

}  // namespace tessil
