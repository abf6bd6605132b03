/*
 * Checks the packer that turns a folder of front-end files into one asset file. Tests build a
 * small tree under the temporary home, call pack_folder and either read the result back through
 * AssetTable or compare the error text. Errors name the offending entry by its rooted path inside
 * the folder, so the expected texts start that way. The last test covers write_packed, which puts
 * the packed bytes on disk.
 */
#include "pack.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "asset_fixture.hpp"
#include "support/temp_home.hpp"

namespace tessil {
namespace {

namespace fs = std::filesystem;
using testing::as_text;

class AssetPackerTest : public testing::TempHome {
 protected:
  void SetUp() override {
    TempHome::SetUp();
    folder = home() / "build";
    // Creates static/js up front, because opening an output file does not create missing parent
    // folders.
    fs::create_directories(folder / "static/js");
  }

  // Binary mode keeps the bytes as given. A file that cannot be opened is not reported here, so
  // the parent folder must already exist.
  void write(const fs::path& relative, const std::string& text) {
    std::ofstream(folder / relative, std::ios::binary) << text;
  }

  fs::path folder;
};

TEST_F(AssetPackerTest, PacksEveryFileUnderRootedSortedPaths) {
  write("index.html", "<!doctype html>");
  write("static/js/b.js", std::string(50'000, 'b'));
  write("static/js/A.js", "a");
  write("empty.txt", "");
  fs::create_directories(folder / "images/empty-folder");
  // The target is relative to the link's own folder, so it leads to build/index.html. The entry
  // keeps the link's name and carries the target's content.
  fs::create_symlink("index.html", folder / "alias.html");  // a link inside the folder is followed

  auto packed = packer::pack_folder(folder);
  ASSERT_TRUE(packed) << packed.error();
  // The table points into the packed bytes and does not own them, so packed has to stay alive as
  // long as the table is used.
  auto table = AssetTable::parse(*packed);
  ASSERT_TRUE(table) << table.error();
  std::vector<std::string> paths;
  for (const auto& entry : table->iterate()) paths.emplace_back(entry.path);
  // The empty folder leaves no entry, whereas the empty file does.
  EXPECT_EQ(paths, (std::vector<std::string>{"/alias.html", "/empty.txt", "/index.html", "/static/js/A.js",
                                             "/static/js/b.js"}));
  EXPECT_EQ(as_text(*table->get("/static/js/b.js")), std::string(50'000, 'b'));
  // The last path is b.js: its 50,000 equal bytes must shrink below 100, which shows that entries
  // are stored compressed.
  EXPECT_LT(table->iterate().back().compressed.size(), 100u);
  EXPECT_EQ(as_text(*table->get("/empty.txt")), "");
  EXPECT_EQ(as_text(*table->get("/alias.html")), "<!doctype html>");
}

TEST_F(AssetPackerTest, EmptyFolderGivesAnEmptyTable) {
  auto packed = packer::pack_folder(folder);
  ASSERT_TRUE(packed) << packed.error();
  auto table = AssetTable::parse(*packed);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->size(), 0u);
}

TEST_F(AssetPackerTest, FailsNamingTheFileThatCannotBePacked) {
  write("index.html", "ok");
  const fs::path outside = home() / "secret.txt";
  std::ofstream(outside) << "secret";

  // The bad entry is made by a function, not up front, so that it appears only after the loop has
  // cleared the one before.
  struct Case {
    std::string name;
    std::function<void()> make;
    std::string error;
  };
  // The relative link sits in build/static/js, so its three steps up pass static and build and end
  // in the home folder, where secret.txt lies outside the packed folder.
  const std::vector<Case> cases = {
      {"link outside", [&] { fs::create_symlink(outside, folder / "static/js/leak.js"); },
       "/static/js/leak.js: symbolic link points outside " + folder.string()},
      {"relative link outside", [&] { fs::create_symlink("../../../secret.txt", folder / "static/js/leak.js"); },
       "/static/js/leak.js: symbolic link points outside " + folder.string()},
      {"dangling link", [&] { fs::create_symlink("missing.js", folder / "static/js/gone.js"); },
       "/static/js/gone.js: cannot read: the link leads nowhere"},
      {"link to a folder", [&] { fs::create_directory_symlink(folder / "static", folder / "again"); },
       "/again: links to folders are not packed"},
      {"named pipe", [&] { ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0); },
       "/pipe: not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case must be the only fault in the folder. Removing static clears the links made inside
    // it; "again" and "pipe" sit beside it and go one by one. fs::remove deletes a link and not
    // its target, and a missing name is no error.
    fs::remove_all(folder / "static");
    fs::create_directories(folder / "static/js");
    for (const auto& name : {"again", "pipe"}) fs::remove(folder / name);
    c.make();
    auto packed = packer::pack_folder(folder);
    ASSERT_FALSE(packed);
    EXPECT_EQ(packed.error(), c.error);
  }
}

TEST_F(AssetPackerTest, UnreadableFileFailsWithItsName) {
  // Root can read a file whatever its mode, so the expected failure would not happen.
  if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
  write("locked.js", "x");
  fs::permissions(folder / "locked.js", fs::perms::none);
  auto packed = packer::pack_folder(folder);
  ASSERT_FALSE(packed);
  EXPECT_TRUE(packed.error().starts_with("/locked.js: cannot read")) << packed.error();
}

TEST_F(AssetPackerTest, MissingFolderFails) {
  auto packed = packer::pack_folder(home() / "nowhere");
  ASSERT_FALSE(packed);
  EXPECT_EQ(packed.error(), (home() / "nowhere").string() + ": not a folder");
}

TEST_F(AssetPackerTest, WritesThroughATemporaryFile) {
  write("index.html", "ok");
  auto packed = packer::pack_folder(folder);
  ASSERT_TRUE(packed);
  const auto out = home() / "assets.bin";
  ASSERT_TRUE(packer::write_packed(out, *packed));
  EXPECT_EQ(fs::file_size(out), packed->size());
  // The temporary file would lie beside the target under a name containing ".tmp-"; none may be
  // left after a successful write.
  for (const auto& entry : fs::directory_iterator(home())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
  }

  // The parent folder is not created on demand, and the error names the requested target, not the
  // temporary file.
  auto refused = packer::write_packed(home() / "no-such-folder/assets.bin", *packed);
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.error().starts_with((home() / "no-such-folder/assets.bin").string() + ": cannot write"));
}

}  // namespace
}  // namespace tessil
