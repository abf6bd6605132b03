#pragma once

#include <gtest/gtest.h>

#include <filesystem>

namespace tessil::testing {

/// Points HOME and every XDG_* variable at a fresh temporary folder for the length of a
/// test, so no test reads or writes the real home folder. The folder is removed afterwards.
class TempHome : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  const std::filesystem::path& home() const { return home_; }

 private:
  std::filesystem::path home_;
};

}  // namespace tessil::testing
