#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lib/core/result.hpp"

namespace tessil {

using Bytes = std::vector<std::uint8_t>;

/// One file of the front end as the table holds it: its "/"-rooted path and its brotli stream.
struct AssetEntry {
  std::string_view path;
  std::span<const std::uint8_t> compressed;
};

/// The front end's built files, kept compressed. The table only views the packed file it was
/// parsed from, which must outlive it (the embedded one lives as long as the process), and it
/// never keeps a decompressed copy: every `get` decompresses anew.
class AssetTable {
 public:
  /// Size of the input and output windows a file is decompressed through.
  static constexpr std::size_t kStreamBuffer = 4096;

  /// An empty table: every lookup misses.
  AssetTable() = default;

  /// Reads the packer's file. A file that is not one, or whose entries point outside it, is
  /// refused with a description.
  static Result<AssetTable> parse(std::span<const std::uint8_t> packed);

  /// The file's bytes, decompressed; none when the path is not in the table (paths compare
  /// exactly, case included) or its stream does not decompress cleanly.
  std::optional<Bytes> get(std::string_view path) const;

  bool contains(std::string_view path) const { return index_.contains(path); }
  std::size_t size() const { return entries_.size(); }

  /// Every file with its compressed bytes, in table order.
  std::span<const AssetEntry> iterate() const { return entries_; }

  /// Hashes of inline scripts and styles a content-security policy would allow on the page:
  /// those of every page and those of the page itself. No policy is configured, so none.
  std::vector<std::string> policy_hashes(std::string_view page_path) const;

 private:
  std::vector<AssetEntry> entries_;
  std::unordered_map<std::string_view, std::size_t> index_;
};

/// Decompresses one brotli stream through the table's fixed windows; none when the stream is
/// damaged, cut short or followed by stray bytes.
std::optional<Bytes> decompress_brotli(std::span<const std::uint8_t> stream);

}  // namespace tessil
