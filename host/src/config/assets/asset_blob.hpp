#pragma once

#include <array>
#include <bit>
#include <cstdint>

// The layout of the packed asset file, written by the asset packer at build time and read by
// the host at start. Everything is in the build machine's byte order, which is the host's:
// the file is linked into the executable built on the same machine.
//
//   Header | Entry × count | path bytes | compressed bytes
//
// Offsets count from the start of the file. Entries come in table order (paths sorted by
// their bytes), each path "/"-rooted with forward slashes, each file one complete brotli
// stream.
namespace tessil::asset_blob {

static_assert(std::endian::native == std::endian::little, "the asset file is written little-endian");

inline constexpr std::array<char, 8> kMagic = {'T', 'S', 'L', 'A', 'S', 'S', 'E', 'T'};
inline constexpr std::uint32_t kVersion = 1;

struct Header {
  std::array<char, 8> magic;
  std::uint32_t version;
  std::uint32_t count;
};

struct Entry {
  std::uint64_t path_offset;
  std::uint64_t path_size;
  std::uint64_t data_offset;
  std::uint64_t data_size;
};

static_assert(sizeof(Header) == 16 && sizeof(Entry) == 32, "the layout has no padding");

}  // namespace tessil::asset_blob
