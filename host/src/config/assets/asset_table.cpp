/*
 * Reads the packed asset file into an index of views and decompresses single files from it on
 * demand. parse checks the header, then the index size, then each entry's ranges, and each check
 * makes the reads after it valid. The resulting paths and streams point into the packed bytes, and
 * get passes the stream it finds to decompress_brotli.
 */
#include "config/assets/asset_table.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "config/assets/asset_blob.hpp"

namespace tessil {

namespace {

template <class T>
T read_at(std::span<const std::uint8_t> bytes, std::size_t offset) {
  // Copied out rather than cast in place, because the span promises no alignment for T. The caller
  // checks the range first.
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

bool within(std::span<const std::uint8_t> bytes, std::uint64_t offset, std::uint64_t size) {
  // Testing the offset first keeps the subtraction from wrapping, and offset + size is never
  // formed, so it cannot overflow. With 100 bytes, offset 90 and size 20 fail because 20 > 10.
  return offset <= bytes.size() && size <= bytes.size() - offset;
}

}  // namespace

Result<AssetTable> AssetTable::parse(std::span<const std::uint8_t> packed) {
  using asset_blob::Entry;
  using asset_blob::Header;
  if (packed.size() < sizeof(Header)) return fail("asset file too short for its header");
  const auto header = read_at<Header>(packed, 0);
  if (header.magic != asset_blob::kMagic) return fail("not an asset file");
  if (header.version != asset_blob::kVersion) {
    return fail("asset file version " + std::to_string(header.version) + " is not supported");
  }
  // Widened to 64 bits before multiplying, so a large count cannot wrap. Passing this check also
  // bounds the reserves below by the size of the file.
  if (!within(packed, sizeof(Header), std::uint64_t{header.count} * sizeof(Entry))) {
    return fail("asset file cut short in its index");
  }

  AssetTable table;
  table.entries_.reserve(header.count);
  table.index_.reserve(header.count);
  const auto* base = reinterpret_cast<const char*>(packed.data());
  for (std::uint32_t i = 0; i < header.count; ++i) {
    const auto entry = read_at<Entry>(packed, sizeof(Header) + std::size_t{i} * sizeof(Entry));
    if (!within(packed, entry.path_offset, entry.path_size) || !within(packed, entry.data_offset, entry.data_size)) {
      return fail("asset file entry " + std::to_string(i) + " points outside the file");
    }
    AssetEntry asset{std::string_view(base + entry.path_offset, entry.path_size),
                     packed.subspan(entry.data_offset, entry.data_size)};
    // The value is the position the entry takes in the push_back below, so the two steps must stay
    // in this order.
    if (!table.index_.emplace(asset.path, table.entries_.size()).second) {
      return fail("asset file lists " + std::string(asset.path) + " twice");
    }
    table.entries_.push_back(asset);
  }
  return table;
}

std::optional<Bytes> AssetTable::get(std::string_view path) const {
  auto found = index_.find(path);
  if (found == index_.end()) return std::nullopt;
  return decompress_brotli(entries_[found->second].compressed);
}

std::vector<std::string> AssetTable::policy_hashes(std::string_view) const { return {}; }

std::optional<Bytes> decompress_brotli(std::span<const std::uint8_t> stream) {
  std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
  if (!decoder) return std::nullopt;

  Bytes result;
  result.reserve(stream.size());
  std::array<std::uint8_t, AssetTable::kStreamBuffer> out;
  std::size_t consumed = 0;
  for (;;) {
    // The input window is the next slice of the stream itself: it is already in memory.
    std::size_t available_in = std::min(AssetTable::kStreamBuffer, stream.size() - consumed);
    const std::uint8_t* next_in = stream.data() + consumed;
    std::size_t available_out = out.size();
    std::uint8_t* next_out = out.data();
    const auto state =
        BrotliDecoderDecompressStream(decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
    // The decoder may leave part of the window unread when its output is full; counting from
    // next_in offers those bytes again on the next round.
    consumed = static_cast<std::size_t>(next_in - stream.data());
    result.insert(result.end(), out.data(), next_out);
    switch (state) {
      case BROTLI_DECODER_RESULT_SUCCESS:
        if (consumed != stream.size()) return std::nullopt;
        return result;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
        // More input is wanted but none is left: the stream was cut short. Without this test the
        // loop would never end.
        if (consumed == stream.size()) return std::nullopt;
        break;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
        break;
      default:
        return std::nullopt;
    }
  }
}

}  // namespace tessil
