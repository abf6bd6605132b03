#pragma once

#include <cstdint>
#include <span>

namespace tessil {

/// The packed asset file linked into this executable by `tessil_embed_assets` (CMake). An
/// executable that calls this without embedding a folder does not link.
std::span<const std::uint8_t> embedded_asset_file();

}  // namespace tessil
