/*
 * Pins the content of the built-in permission table and the decisions check() takes from it. The
 * first tests walk the allowed keys, the single command scope and the long file scope, comparing
 * counts, order and repetitions with fixed numbers. The parameterized test then asks check() about
 * single keys, window labels and page origins, and the last one covers the glob matching on its
 * own. A deliberate change to the table means changing the numbers here too.
 */
#include "config/permissions/permission_table.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace tessil {
namespace {

// Built once and shared by the tests as const. Since it is one object, addresses taken from it can
// be compared with the pointers check() returns.
const PermissionTable& table() {
  static const PermissionTable built = PermissionTable::built_in();
  return built;
}

TEST(PermissionTableTest, AllowsTheResolvedCommandsOfEachNamespace) {
  // Number of allowed keys per namespace; the values add up to the 159 keys expected below.
  const std::map<std::string, std::size_t> expected = {
      {"app", 4},   {"autostart", 3}, {"clipboard-manager", 4}, {"dialog", 5}, {"event", 4},  {"fs", 24},
      {"global-shortcut", 3}, {"image", 5}, {"menu", 22}, {"path", 8}, {"process", 2}, {"resources", 1},
      {"shell", 1}, {"tray", 11}, {"updater", 4}, {"webview", 5}, {"window", 53}};
  std::map<std::string, std::size_t> counted;
  for (const auto& [key, grants] : table().allowed()) {
    ASSERT_TRUE(key.starts_with("plugin:")) << key;
    const auto bar = key.find('|');
    ASSERT_NE(bar, std::string::npos) << key;
    // Skips the 7 characters of `plugin:` and stops at the bar: in `plugin:fs|exists` the bar is
    // at 9, so two characters remain, `fs`.
    ++counted[key.substr(7, bar - 7)];
    ASSERT_FALSE(grants.empty()) << key;
    for (const auto& grant : grants) {
      EXPECT_EQ(grant.windows, std::vector<std::string>{"*"}) << key;
      EXPECT_TRUE(grant.webviews.empty()) << key;
    }
  }
  EXPECT_EQ(counted, expected);
  EXPECT_EQ(table().allowed().size(), 159u);
  EXPECT_TRUE(table().denied().empty());
}

TEST(PermissionTableTest, HasOneCommandScopeUsedOnlyByFileExists) {
  ASSERT_EQ(table().command_scopes().size(), 1u);
  // Binds references to the table's own entry, not copies, because the address of `scope` is
  // compared with the result of check() further down.
  const auto& [id, scope] = *table().command_scopes().begin();
  EXPECT_EQ(id, 1u);
  EXPECT_EQ(scope.allow, std::vector<ScopeEntry>{{"$APPDATA/*"}});
  EXPECT_TRUE(scope.deny.empty());
  for (const auto& [key, grants] : table().allowed()) {
    const bool scoped = std::ranges::any_of(grants, [](const Grant& grant) { return grant.scope.has_value(); });
    // Equality checks both directions: the file-exists key must have a scoped grant, and every
    // other key must have none.
    EXPECT_EQ(scoped, key == "plugin:fs|exists") << key;
  }

  auto exists = table().check("plugin:fs|exists", "main", true);
  ASSERT_TRUE(exists);
  ASSERT_EQ(exists->commands.size(), 1u);
  EXPECT_EQ(exists->commands[0], &scope);
  EXPECT_EQ(exists->global, &table().global_scopes().at("fs"));
}

TEST(PermissionTableTest, FileScopeListsEveryBaseFolderWithItsRepetitions) {
  ASSERT_EQ(table().global_scopes().size(), 1u);
  const auto& scope = table().global_scopes().at("fs");
  EXPECT_TRUE(scope.deny.empty());
  // 464 is 80 leading entries for the five application folders (16 each) plus 24 blocks of 16, one
  // block for every folder.
  ASSERT_EQ(scope.allow.size(), 464u);

  const std::set<std::string> app_folders = {"$APPCONFIG", "$APPDATA", "$APPLOCALDATA", "$APPCACHE", "$APPLOG"};
  std::map<std::string, std::array<int, 3>> counts;  // bare, "/*", "/**"
  std::set<std::string> distinct;
  std::vector<std::string> first_named;
  for (std::size_t i = 0; i < scope.allow.size(); ++i) {
    const auto& path = scope.allow[i].path;
    distinct.insert(path);
    const auto slash = path.find('/');
    const auto folder = path.substr(0, slash);
    if (std::ranges::find(first_named, folder) == first_named.end()) first_named.push_back(folder);
    if (i < 80) {
      EXPECT_TRUE(app_folders.contains(folder)) << i << ": " << path;
    }
    const auto suffix = slash == std::string::npos ? "" : path.substr(slash);
    ++counts[folder][suffix.empty() ? 0 : suffix == "/*" ? 1 : 2];
    ASSERT_TRUE(suffix.empty() || suffix == "/*" || suffix == "/**") << path;
  }
  EXPECT_EQ(distinct.size(), 72u);
  ASSERT_EQ(counts.size(), 24u);
  for (const auto& [folder, count] : counts) {
    const auto expected = app_folders.contains(folder) ? std::array{18, 6, 8} : std::array{9, 3, 4};
    EXPECT_EQ(count, expected) << folder;
  }
  EXPECT_EQ(first_named,
            (std::vector<std::string>{"$APPCONFIG", "$APPDATA", "$APPLOCALDATA", "$APPCACHE", "$APPLOG", "$AUDIO",
                                      "$CACHE", "$CONFIG", "$DATA", "$DESKTOP", "$DOCUMENT", "$DOWNLOAD", "$EXE",
                                      "$FONT", "$HOME", "$LOCALDATA", "$LOG", "$PICTURE", "$PUBLIC", "$RESOURCE",
                                      "$RUNTIME", "$TEMP", "$TEMPLATE", "$VIDEO"}));
  // After the application's folders, one block of 16 per folder in alphabetical order.
  for (std::size_t block = 0; block < 24; ++block) {
    // Block 1 starts at 80 + 16 = 96 and the last, block 23, at 448, ending at index 463. The
    // first entry of a block serves as the prefix for its other 15, so a block has to open with
    // the bare folder name.
    const auto folder = scope.allow[80 + block * 16].path;
    for (std::size_t i = 1; i < 16; ++i) {
      EXPECT_TRUE(scope.allow[80 + block * 16 + i].path.starts_with(folder)) << block;
    }
    if (block > 0) {
      // The strict comparison also rules out two neighbouring blocks for the same folder.
      EXPECT_LT(scope.allow[80 + (block - 1) * 16].path, folder);
    }
  }
}

// One question to check() and the expected decision; `local` tells whether the page belongs to the
// application.
struct CheckCase {
  std::string key;
  std::string window;
  bool local;
  bool allowed;
};

class PermissionCheckTest : public testing::TestWithParam<CheckCase> {};

TEST_P(PermissionCheckTest, AllowsOnlyGrantedKeysToLocalPagesOfAnyWindow) {
  const auto& c = GetParam();
  auto result = table().check(c.key, c.window, c.local);
  EXPECT_EQ(result.ok(), c.allowed);
  if (!c.allowed) {
    EXPECT_EQ(result.error(), "Command " + c.key + " not allowed by ACL");
  }
}

// Labels vary freely in the allowed cases because the grants carry the window pattern `*`, which
// matches even the empty label. The refused cases expect the key quoted unchanged in the error,
// stray spaces included.
INSTANTIATE_TEST_SUITE_P(
    Cases, PermissionCheckTest,
    testing::Values(
        // The seven keys the pages use, from every kind of window.
        CheckCase{"plugin:updater|check", "main", true, true},
        CheckCase{"plugin:updater|download_and_install", "splashscreen", true, true},
        CheckCase{"plugin:process|restart", "overview", true, true},
        CheckCase{"plugin:shell|open", "map-window-1", true, true},
        CheckCase{"plugin:window|set_title", "map-0f1e2d3c", true, true},
        CheckCase{"plugin:clipboard-manager|read_text", "main", true, true},
        CheckCase{"plugin:clipboard-manager|write_text", "", true, true},
        // Granted though no page uses them.
        CheckCase{"plugin:fs|write_file", "main", true, true}, CheckCase{"plugin:app|host_version", "main", true, true},
        // Outside the table.
        CheckCase{"plugin:notification|notify", "main", true, false},
        CheckCase{"plugin:os|platform", "main", true, false},
        CheckCase{"plugin:window|set_icon", "main", true, false},
        // The key namespace has no "core:".
        CheckCase{"plugin:core:window|set_title", "main", true, false},
        // Keys are compared as sent.
        CheckCase{"plugin:Window|set_title", "main", true, false},
        CheckCase{"plugin:window|SET_TITLE", "main", true, false},
        CheckCase{"plugin:window| set_title", "main", true, false},
        CheckCase{"plugin:window|set_title ", "main", true, false},
        CheckCase{" plugin:window|set_title", "main", true, false},
        CheckCase{"plugin:window set_title", "main", true, false},
        CheckCase{"plugin:|set_title", "main", true, false}, CheckCase{"plugin:", "main", true, false},
        CheckCase{"", "main", true, false}, CheckCase{"set_complete", "splashscreen", true, false},
        // A page from outside the application gets nothing.
        CheckCase{"plugin:updater|check", "main", false, false},
        CheckCase{"plugin:app|name", "main", false, false}));

// A star may stand for nothing, a question mark needs exactly one character, and the pattern must
// cover the whole text. In the last case the stars have to stretch over a repeated `b`, for
// example `X` and `YbZ`.
TEST(GlobMatchTest, MatchesStarsAndSingleCharacters) {
  EXPECT_TRUE(glob_match("*", ""));
  EXPECT_TRUE(glob_match("*", "map-window-1"));
  EXPECT_TRUE(glob_match("map-*", "map-0f1e"));
  EXPECT_FALSE(glob_match("map-*", "main"));
  EXPECT_TRUE(glob_match("m?in", "main"));
  EXPECT_FALSE(glob_match("m?in", "mn"));
  EXPECT_TRUE(glob_match("*-window-*", "map-window-12"));
  EXPECT_FALSE(glob_match("main", "main2"));
  EXPECT_TRUE(glob_match("a*b*c", "aXbYbZc"));
}

}  // namespace
}  // namespace tessil
