#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/core/result.hpp"

namespace tessil::packer {

/// Brotli quality: 11 is the densest. Files are compressed in parallel, so a whole front-end
/// build packs in seconds at this setting.
inline constexpr int kDefaultQuality = 11;

struct PackOptions {
  int quality = kDefaultQuality;
  unsigned threads = 0;  ///< 0: one per processor
};

/// Compresses every file below `folder` into the host's packed asset file (see
/// config/assets/asset_blob.hpp), paths "/"-rooted and sorted. Links to files inside the folder
/// are followed; a link leading outside it, a link to a folder, a file that cannot be read or
/// anything that is not a regular file fails the whole pack with that file's name. An empty
/// folder gives an empty table.
Result<std::vector<std::uint8_t>> pack_folder(const std::filesystem::path& folder, const PackOptions& options = {});

/// Writes `packed` to `out` through a temporary file and a rename, so a failed write never
/// leaves a partial file behind for the build to take as current.
Status write_packed(const std::filesystem::path& out, const std::vector<std::uint8_t>& packed);

}  // namespace tessil::packer
