#include "config/assets/embedded_assets.hpp"

// Defined by the assembler file that `tessil_embed_assets` generates around the packed file.
extern "C" {
extern const std::uint8_t tessil_embedded_assets_begin[];
extern const std::uint8_t tessil_embedded_assets_end[];
}

namespace tessil {

std::span<const std::uint8_t> embedded_asset_file() {
  return {tessil_embedded_assets_begin, tessil_embedded_assets_end};
}

}  // namespace tessil
