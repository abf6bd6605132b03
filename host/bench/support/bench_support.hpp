#pragma once

// Scaffolding shared by the host benchmarks.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_app.hpp"

namespace tessil::bench {

/// The headless host as benchmarks that measure real time run it: on the wall clock, with log
/// lines dropped; `real_threads` also starts follow-up threads at once instead of queuing them.
inline headless::HeadlessOptions real_time(bool real_threads) {
  headless::HeadlessOptions options;
  options.wall_clock = true;
  options.detached_threads = real_threads;
  options.discard_log = true;
  return options;
}

/// A fresh XDG data folder for the length of one benchmark, removed afterwards.
class TemporaryDataHome {
 public:
  TemporaryDataHome()
      : path_(std::filesystem::temp_directory_path() / ("tessil-bench-" + std::to_string(std::random_device{}()))) {
    std::filesystem::create_directories(path_);
    ::setenv("XDG_DATA_HOME", path_.c_str(), 1);
  }
  ~TemporaryDataHome() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryDataHome(const TemporaryDataHome&) = delete;
  TemporaryDataHome& operator=(const TemporaryDataHome&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// The front end's default shortcut record, as the tests use it.
inline nlohmann::json default_record() {
  std::ifstream file(std::string(TESSIL_TEST_FIXTURES) + "/default_shortcuts.json");
  std::stringstream text;
  text << file.rdbuf();
  return nlohmann::json::parse(text.str());
}

/// The median of the samples; 0 for none.
inline double median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples.empty() ? 0 : samples[samples.size() / 2];
}

}  // namespace tessil::bench
