/*
 * Checks how the XDG base folders are worked out from environment variables. The parameterized
 * cases feed resolve_xdg_dirs a made-up environment, so they do not depend on the machine; the
 * last test uses the process environment as the TempHome fixture leaves it.
 */
#include "lib/data_dirs.hpp"

#include <gtest/gtest.h>

#include <map>

#include "support/temp_home.hpp"

namespace tessil {
namespace {

// The returned lookup owns its copy of the variables. It keeps an unset variable (nullopt) apart
// from one set to an empty string.
EnvLookup fake_env(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](const std::string& name) -> std::optional<std::string> {
    auto found = vars.find(name);
    if (found == vars.end()) return std::nullopt;
    return found->second;
  };
}

struct Case {
  std::map<std::string, std::string> env;
  std::optional<std::string> data, config, runtime;
};

class XdgDirsCases : public ::testing::TestWithParam<Case> {};

TEST_P(XdgDirsCases, FollowsTheBaseDirectoryRules) {
  const auto& c = GetParam();
  auto dirs = resolve_xdg_dirs(fake_env(c.env));
  auto text = [](const auto& path) { return path ? std::optional<std::string>(path->string()) : std::nullopt; };
  EXPECT_EQ(text(dirs.data_home), c.data);
  EXPECT_EQ(text(dirs.config_home), c.config);
  EXPECT_EQ(text(dirs.runtime_dir), c.runtime);
}

// Data and config fall back to folders under HOME, but the runtime folder has no fallback and
// stays unset. A relative HOME counts as none.
INSTANTIATE_TEST_SUITE_P(
    Env, XdgDirsCases,
    ::testing::Values(
        Case{{{"HOME", "/home/u"}}, "/home/u/.local/share", "/home/u/.config", std::nullopt},
        Case{{{"HOME", "/home/u"}, {"XDG_DATA_HOME", "/d"}, {"XDG_CONFIG_HOME", "/c"}, {"XDG_RUNTIME_DIR", "/r"}},
             "/d", "/c", "/r"},
        // Relative or empty values are ignored, as the rules say.
        Case{{{"HOME", "/home/u"}, {"XDG_DATA_HOME", "rel/data"}, {"XDG_CONFIG_HOME", ""}, {"XDG_RUNTIME_DIR", "r"}},
             "/home/u/.local/share", "/home/u/.config", std::nullopt},
        Case{{{"XDG_DATA_HOME", "/d"}}, "/d", std::nullopt, std::nullopt},
        Case{{{"HOME", "relative"}}, std::nullopt, std::nullopt, std::nullopt},
        Case{{}, std::nullopt, std::nullopt, std::nullopt}));

using TempHomeTest = testing::TempHome;

TEST_F(TempHomeTest, KeepsTestsOutOfTheRealHomeFolder) {
  auto dirs = resolve_xdg_dirs(process_env());
  ASSERT_TRUE(dirs.data_home);
  // The HOME fallback would end in `.local/share`, whose parent is `.local`, so this expects a
  // data folder directly below the temporary home.
  EXPECT_EQ(dirs.data_home->parent_path(), home());
  EXPECT_TRUE(std::filesystem::is_directory(*dirs.data_home));
}

}  // namespace
}  // namespace tessil
