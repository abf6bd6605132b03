/*
 * Gives each test a randomly named home folder: SetUp creates it and redirects the environment
 * there, and TearDown deletes it. The variables are not restored, so they still name the deleted
 * folder until the next SetUp.
 */
#include "support/temp_home.hpp"

#include <cstdlib>
#include <random>
#include <string>

namespace tessil::testing {

namespace {
constexpr const char* kXdgVariables[][2] = {
    {"XDG_DATA_HOME", "data"},     {"XDG_CONFIG_HOME", "config"}, {"XDG_CACHE_HOME", "cache"},
    {"XDG_STATE_HOME", "state"},   {"XDG_RUNTIME_DIR", "runtime"}, {"XDG_DATA_DIRS", "data-dirs"},
    {"XDG_CONFIG_DIRS", "config-dirs"},
};
}  // namespace

void TempHome::SetUp() {
  std::random_device random;
  home_ = std::filesystem::temp_directory_path() / ("tessil-test-" + std::to_string(random()));
  std::filesystem::create_directories(home_);
  ::setenv("HOME", home_.c_str(), 1);
  for (const auto& [name, folder] : kXdgVariables) {
    auto path = home_ / folder;
    std::filesystem::create_directories(path);
    // Owner-only access is what the XDG rules demand of XDG_RUNTIME_DIR.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    ::setenv(name, path.c_str(), 1);
  }
}

void TempHome::TearDown() {
  // With an error code, remove_all reports failure without throwing for it.
  std::error_code ignored;
  std::filesystem::remove_all(home_, ignored);
}

}  // namespace tessil::testing
