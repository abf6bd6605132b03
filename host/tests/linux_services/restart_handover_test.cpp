/*
 * Checks how a restarted process waits for the one it replaces. The environment variable holds the
 * number of a pipe's read end, and closing the write end stands for the end of the old process.
 * Both sides are played inside the test process, and the variable must be gone afterwards whether
 * the wait succeeds, times out or is refused.
 */
#include "platform/gtk/linux_services/restart_handover.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace tessil::gtk {
namespace {

using namespace std::chrono_literals;

class RestartHandoverTest : public ::testing::Test {
 protected:
  // The variable is set in the test process itself, so a value left by a failed test would reach
  // the next one.
  void TearDown() override { ::unsetenv(kRestartHandoverVariable); }
};

TEST_F(RestartHandoverTest, WaitsForTheOldProcessToCloseItsEnd) {
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
  ::setenv(kRestartHandoverVariable, std::to_string(ends[0]).c_str(), 1);
  ::close(ends[1]);  // the old process has ended
  const auto started = std::chrono::steady_clock::now();
  EXPECT_TRUE(await_restart_handover(10s));
  // Well below the limit of 10 s, which shows that the closed pipe ended the wait and not the
  // timeout.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
  EXPECT_EQ(std::getenv(kRestartHandoverVariable), nullptr);
  EXPECT_EQ(::fcntl(ends[0], F_GETFD), -1) << "the hand-over descriptor is closed after use";
}

TEST_F(RestartHandoverTest, GoesOnAfterTheLimitWhenTheOldProcessStays) {
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
  ::setenv(kRestartHandoverVariable, std::to_string(ends[0]).c_str(), 1);
  // The write end is still open here, so the wait can end only by its limit.
  EXPECT_FALSE(await_restart_handover(20ms));
  EXPECT_EQ(std::getenv(kRestartHandoverVariable), nullptr);
  ::close(ends[1]);
}

class BadHandoverTest : public RestartHandoverTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadHandoverTest, IsIgnoredAndRemoved) {
  ::setenv(kRestartHandoverVariable, GetParam(), 1);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(await_restart_handover(10s));
  // A bad value must be turned down at once, not waited on until the limit.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
  EXPECT_EQ(std::getenv(kRestartHandoverVariable), nullptr);
}

// A closed descriptor and texts that are not descriptor numbers.
INSTANTIATE_TEST_SUITE_P(Cases, BadHandoverTest, ::testing::Values("987654", "abc", "12x", "-1", ""));

}  // namespace
}  // namespace tessil::gtk
