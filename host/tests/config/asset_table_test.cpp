/*
 * Tests the table that finds packed files by path and decompresses them on request. Parsing checks
 * the header, the index and the range of each entry, but not the compressed streams, so a damaged
 * stream shows only when that entry is read. Most tests use the asset file embedded in the test
 * executable and compare it with the fixture folder on disk. The decompressor is also tested
 * directly on streams made with the Brotli encoder.
 */
#include "config/assets/asset_table.hpp"

#include <gtest/gtest.h>

#include <brotli/encode.h>

#include <cstring>

#include "asset_fixture.hpp"
#include "config/assets/asset_blob.hpp"

namespace tessil {
namespace {

using testing::as_text;
using testing::embedded_table;
using testing::file_text;
using testing::fixture_folder;

TEST(AssetTableTest, ListsEveryFixtureFileInPathOrderWithItsCompressedBytes) {
  const auto table = embedded_table();
  std::vector<std::string> paths;
  for (const auto& entry : table.iterate()) {
    paths.emplace_back(entry.path);
    EXPECT_FALSE(entry.compressed.empty()) << entry.path;
  }
  // The order is by byte value, so the capital L of "/Logo.png" comes before the small i of
  // "/index.html". A file added to the fixture folder must be added here and to the count below.
  EXPECT_EQ(paths, (std::vector<std::string>{"/Logo.png", "/index.html", "/manifest.json", "/static/js/main.css",
                                             "/static/js/main.js"}));
  EXPECT_EQ(table.size(), 5u);
}

TEST(AssetTableTest, GetGivesEachFileBackByteForByte) {
  const auto table = embedded_table();
  for (const auto& entry : table.iterate()) {
    auto bytes = table.get(entry.path);
    ASSERT_TRUE(bytes) << entry.path;
    EXPECT_EQ(as_text(*bytes), file_text(fixture_folder() / std::string(entry.path.substr(1)))) << entry.path;
  }
}

TEST(AssetTableTest, ComparesPathsExactly) {
  const auto table = embedded_table();
  // Neither case nor slashes are adjusted at this level; a caller has to pass the stored path
  // itself. Folders are not entries, so "/static/js" misses too.
  for (std::string_view path : {"/logo.png", "/LOGO.PNG", "index.html", "/index.html/", "//index.html", "/static/js",
                                "/static/js/", "/splash.html", ""}) {
    EXPECT_FALSE(table.get(path)) << path;
  }
  EXPECT_TRUE(table.get("/Logo.png"));
}

TEST(AssetTableTest, DamagedStreamGivesNothingAndLeavesOthersReadable) {
  testing::DamagedCopy damaged("/static/js/main.js");
  // contains() looks only at the index, whereas get() has to decompress, so the same path can be
  // present and still give nothing.
  EXPECT_TRUE(damaged.table.contains("/static/js/main.js"));
  EXPECT_FALSE(damaged.table.get("/static/js/main.js"));
  EXPECT_TRUE(damaged.table.get("/index.html"));
}

TEST(AssetTableTest, DecompressionRefusesCutShortAndTrailingStreams) {
  const std::string text(100'000, 'x');
  std::vector<std::uint8_t> stream(BrotliEncoderMaxCompressedSize(text.size()));
  // The encoder takes the buffer's capacity in size and writes back the length it used. The buffer
  // must then be cut to that length, or its unused tail would count as trailing bytes.
  std::size_t size = stream.size();
  ASSERT_TRUE(BrotliEncoderCompress(5, 22, BROTLI_MODE_GENERIC, text.size(),
                                    reinterpret_cast<const std::uint8_t*>(text.data()), &size, stream.data()));
  stream.resize(size);

  auto whole = decompress_brotli(stream);
  ASSERT_TRUE(whole);
  EXPECT_EQ(as_text(*whole), text);
  // A stream must end exactly where its data ends: one byte less, one extra zero byte or no bytes
  // at all gives no result.
  EXPECT_FALSE(decompress_brotli(std::span(stream).first(stream.size() - 1)));
  auto trailing = stream;
  trailing.push_back(0);
  EXPECT_FALSE(decompress_brotli(trailing));
  EXPECT_FALSE(decompress_brotli({}));
}

TEST(AssetTableTest, DecompressesFilesLargerThanItsWindowsAcrossManyRounds) {
  // Output far larger than the 4 KiB windows, from input that spans several of them.
  std::string text;
  // The scattered numbers keep the text from compressing to almost nothing: i = 1 gives 7919 and i
  // = 2 gives 15838 - 10007 = 5831.
  for (int i = 0; text.size() < 300'000; ++i) text += "line " + std::to_string(i * 7919 % 10007) + "\n";
  std::vector<std::uint8_t> stream(BrotliEncoderMaxCompressedSize(text.size()));
  std::size_t size = stream.size();
  ASSERT_TRUE(BrotliEncoderCompress(9, 22, BROTLI_MODE_TEXT, text.size(),
                                    reinterpret_cast<const std::uint8_t*>(text.data()), &size, stream.data()));
  stream.resize(size);
  // Guards the test itself: if the stream fitted into one or two buffers, refilling the input
  // would hardly be exercised.
  ASSERT_GT(stream.size(), 2 * AssetTable::kStreamBuffer);
  auto bytes = decompress_brotli(stream);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(as_text(*bytes), text);
}

TEST(AssetTableTest, PolicyHashesAreAlwaysEmpty) {
  const auto table = embedded_table();
  for (std::string_view page : {"/index.html", "/splash.html", ""}) EXPECT_TRUE(table.policy_hashes(page).empty());
}

TEST(AssetTableTest, RefusesFilesThatAreNotPackedAssets) {
  const auto good = embedded_asset_file();
  // A copy to work from, so that each case below changes one thing in an otherwise good file.
  std::vector<std::uint8_t> bytes(good.begin(), good.end());

  EXPECT_EQ(AssetTable::parse(std::span(bytes).first(8)).error(), "asset file too short for its header");
  auto wrong_magic = bytes;
  wrong_magic[0] = 'X';
  EXPECT_EQ(AssetTable::parse(wrong_magic).error(), "not an asset file");
  auto wrong_version = bytes;
  // The version follows the eight bytes of the magic, so this changes the version and leaves the
  // magic intact.
  wrong_version[8] = 9;
  EXPECT_EQ(AssetTable::parse(wrong_version).error(), "asset file version 9 is not supported");
  EXPECT_EQ(AssetTable::parse(std::span(bytes).first(sizeof(asset_blob::Header) + 10)).error(),
            "asset file cut short in its index");
  // The last file's bytes run past the end.
  EXPECT_EQ(AssetTable::parse(std::span(bytes).first(bytes.size() - 1)).error(),
            "asset file entry 4 points outside the file");
}

TEST(AssetTableTest, AnEmptyTableMissesEverything) {
  // A default table needs no asset file and answers lookups with a plain miss.
  const AssetTable table;
  EXPECT_EQ(table.size(), 0u);
  EXPECT_TRUE(table.iterate().empty());
  EXPECT_FALSE(table.get("/index.html"));
}

}  // namespace
}  // namespace tessil
