#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "config/assets/asset_table.hpp"
#include "config/assets/embedded_assets.hpp"

namespace tessil::testing {

/// The folder the test executable embeds (host/tests/fixtures/assets).
inline std::filesystem::path fixture_folder() { return TESSIL_FIXTURE_ASSETS; }

inline std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string as_text(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

inline AssetTable embedded_table() { return AssetTable::parse(embedded_asset_file()).value(); }

/// A copy of the embedded file whose stream for `path` is overwritten, so that it no longer
/// decompresses. The table must not outlive the copy.
struct DamagedCopy {
  std::vector<std::uint8_t> bytes;
  AssetTable table;

  explicit DamagedCopy(std::string_view path) {
    const auto original = embedded_asset_file();
    bytes.assign(original.begin(), original.end());
    const auto original_table = embedded_table();
    for (const auto& entry : original_table.iterate()) {
      if (entry.path != path) continue;
      const auto offset = static_cast<std::size_t>(entry.compressed.data() - original.data());
      // 0xFF starts a stream with an invalid window size field.
      std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), entry.compressed.size(), std::uint8_t{0xFF});
    }
    table = AssetTable::parse(bytes).value();
  }
};

}  // namespace tessil::testing
