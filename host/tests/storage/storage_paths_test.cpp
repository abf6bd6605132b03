/*
 * Checks how a key and an optional subfolder become a file path under a base folder, and how that
 * path becomes a lock key. The table test covers storage_file_path, which returns either a path or
 * a StorageError. The lock test passes accepted paths on to storage_lock_key and compares the
 * keys.
 */
#include "storage/manager/storage_paths.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tessil {
namespace {

using namespace std::string_literals;

struct PathCase {
  std::string name;
  std::string key;
  std::optional<std::string> subdir;
  std::string path_or_refusal;  // relative to /base, or the refusal's start
  bool accepted;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class StoragePaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(StoragePaths, ResolveInsideTheBaseFolderOrAreRefused) {
  const auto& c = GetParam();
  auto path = storage_file_path("/base", c.key, c.subdir);
  if (c.accepted) {
    ASSERT_TRUE(std::holds_alternative<std::filesystem::path>(path));
    EXPECT_EQ(std::get<std::filesystem::path>(path).string(), "/base/" + c.path_or_refusal);
  } else {
    ASSERT_TRUE(std::holds_alternative<StorageError>(path));
    const auto text = std::get<StorageError>(path).text();
    // Only the start is compared, so a row fixes which input is blamed and how it is quoted, but
    // not the reason that follows.
    EXPECT_TRUE(text.starts_with("Storage validation error: " + c.path_or_refusal)) << text;
  }
}

// Two dots matter only as a whole path component: `..k` and `a..b` are ordinary names, while `..`
// and `a/../../x` are refused. A subfolder may nest with slashes, a key may not, and a backslash
// counts as a separator in both. The s suffix keeps the NUL and what follows it in the string; a
// plain literal would end there.
INSTANTIATE_TEST_SUITE_P(
    Rules, StoragePaths,
    ::testing::Values(
        PathCase{"Plain", "shortcut_configuration", "shortcuts", "shortcuts/shortcut_configuration.json", true},
        PathCase{"NoSubdir", "k", std::nullopt, "k.json", true},
        PathCase{"EmptySubdir", "k", "", "k.json", true},
        PathCase{"NestedSubdir", "My Key", "a/b", "a/b/My Key.json", true},
        PathCase{"DotsInName", "..k", "a..b", "a..b/..k.json", true},
        PathCase{"KeyClimbs", "../x", std::nullopt, "key `../x`", false},
        PathCase{"KeySlash", "a/b", std::nullopt, "key `a/b`", false},
        PathCase{"KeyBackslash", "a\\b", std::nullopt, "key `a\\b`", false},
        PathCase{"KeyParent", "..", std::nullopt, "key `..`", false},
        PathCase{"KeyNul", "a\0b"s, std::nullopt, "key `a", false},
        PathCase{"SubdirAbsolute", "k", "/abs", "subdirectory `/abs`", false},
        PathCase{"SubdirBackslashRoot", "k", "\\abs", "subdirectory `\\abs`", false},
        PathCase{"SubdirDrive", "k", "C:x", "subdirectory `C:x`", false},
        PathCase{"SubdirClimbs", "k", "a/../../x", "subdirectory `a/../../x`", false},
        PathCase{"SubdirClimbsBackslash", "k", "a\\..", "subdirectory `a\\..`", false},
        PathCase{"SubdirNul", "k", "a\0"s, "subdirectory `a", false}),
    [](const auto& info) { return info.param.name; });

// std::get throws if the path was refused, so a spelling that is no longer accepted fails the test
// instead of yielding a lock key.
std::string lock_of(std::string_view key, const std::optional<std::string>& subdir) {
  return storage_lock_key(std::get<std::filesystem::path>(storage_file_path("/base", key, subdir)));
}

// Two calls on one file must wait for each other, however the caller spelt the subfolder.
TEST(StorageLockKeys, OneFileHasOneLock) {
  // Each row spells one folder in several ways: the base folder itself, then a, then a/b. The
  // first spelling is the reference for the rest of its row.
  const std::vector<std::vector<std::optional<std::string>>> same_file = {
      {std::nullopt, "", ".", "./"},
      {"a", "a/", "a//", "./a", "a/.", "a/./"},
      {"a/b", "a//b", "a/./b/", "./a/b"},
  };
  for (const auto& spellings : same_file) {
    for (const auto& subdir : spellings) {
      EXPECT_EQ(lock_of("k", subdir), lock_of("k", spellings.front())) << subdir.value_or("(none)");
    }
  }
  // Different files must get different keys, whether they differ in folder, depth or key. The last
  // pair guards against cutting a folder name at a space.
  EXPECT_NE(lock_of("k", "a"), lock_of("k", std::nullopt));
  EXPECT_NE(lock_of("k", "a"), lock_of("k", "a/b"));
  EXPECT_NE(lock_of("k", "a"), lock_of("j", "a"));
  EXPECT_NE(lock_of("k", "a b"), lock_of("k", "a"));
}

}  // namespace
}  // namespace tessil
