/*
 * Checks that startup marks are written only while a log is set, and in the format their reader
 * expects. The log pointer is static state shared by the tests, so each one ends with it set to
 * null.
 */
#include "lib/platform/startup_trace.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "platform/headless/capturing_log.hpp"

namespace tessil {
namespace {

TEST(StartupTrace, WritesNothingUntilTurnedOn) {
  headless::CapturingLog log;
  StartupTrace::mark("before");
  EXPECT_FALSE(StartupTrace::enabled());
  // Neither switching on nor off writes a line, and the earlier mark is not kept for later.
  StartupTrace::write_to(&log);
  StartupTrace::write_to(nullptr);
  StartupTrace::mark("after");
  EXPECT_TRUE(log.lines().empty());
}

// The benchmark reads each line as: marker, monotonic ms, wall-clock ms, then the phase.
TEST(StartupTrace, EachMarkIsOneTimedLineOnStandardError) {
  headless::CapturingLog log;
  StartupTrace::write_to(&log);
  const double before = std::chrono::duration<double, std::milli>(
                            std::chrono::steady_clock::now().time_since_epoch()).count();
  StartupTrace::mark("window main load finished");
  // Detaches the local log before a failed assertion could leave the test.
  StartupTrace::write_to(nullptr);

  ASSERT_EQ(log.err_lines().size(), 1u);
  EXPECT_TRUE(log.out_lines().empty());
  std::istringstream fields(log.err_lines()[0]);
  std::string marker, word;
  double mono = 0, wall = 0;
  fields >> marker >> word >> mono >> wall;
  std::string phase;
  // Reads the rest of the line, since the phase contains blanks.
  std::getline(fields >> std::ws, phase);
  EXPECT_EQ(marker + " " + word, "⏱ startup");
  EXPECT_GE(mono, before);
  EXPECT_LT(mono - before, 60'000);
  EXPECT_GT(wall, 1.6e12);  // after 2020, in milliseconds
  EXPECT_EQ(phase, "window main load finished");
}

}  // namespace
}  // namespace tessil
