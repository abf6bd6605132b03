// Real processes: copies of the instance helper, which links the real guard, process service
// and restart, started in a temporary home with their own runtime folder.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "support/child_process.hpp"
#include "support/temp_home.hpp"

namespace tessil {
namespace {

using testing::ChildProcess;
using namespace std::chrono_literals;

const std::string kHelper = TESSIL_INSTANCE_HELPER;

// The value of `key=` in a helper's "ready" line.
std::string field(const std::string& line, const std::string& key) {
  auto at = line.find(" " + key + "=");
  if (at == std::string::npos) return {};
  at += key.size() + 2;
  auto end = key == "fds" ? std::string::npos : line.find(' ', at);
  return line.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

std::set<int> fd_set(const std::string& text) {
  std::set<int> fds;
  std::istringstream in(text);
  for (int fd; in >> fd;) fds.insert(fd);
  return fds;
}

class InstanceHelperTest : public testing::TempHome {
 protected:
  void TearDown() override {
    // A restarted copy is not our child: end it by the pid it announced.
    for (pid_t pid : adopted_) ::kill(pid, SIGKILL);
    TempHome::TearDown();
  }
  std::vector<pid_t> adopted_;
};

TEST_F(InstanceHelperTest, ASecondStartEndsWithZeroAndTheFirstBringsMainForward) {
  ChildProcess first(kHelper, {});
  ASSERT_TRUE(first.wait_for_line("ready "));

  ChildProcess second(kHelper, {"--flag1", "--flag2"});
  EXPECT_EQ(second.wait_exit(), 0);
  EXPECT_FALSE(second.read_line(0ms));  // the second copy shows nothing

  EXPECT_EQ(first.read_line(), "🔄 Single instance detected, focusing existing window");
  EXPECT_EQ(first.read_line(), "ops: unminimize main,show main,focus main");
  first.write("quit\n");
  EXPECT_EQ(first.wait_exit(), 0);
}

TEST_F(InstanceHelperTest, WithoutMainOnlyTheLineIsWritten) {
  ChildProcess first(kHelper, {}, {{"TESSIL_HELPER_NO_MAIN", "1"}});
  ASSERT_TRUE(first.wait_for_line("ready "));
  ChildProcess second(kHelper, {});
  EXPECT_EQ(second.wait_exit(), 0);
  EXPECT_EQ(first.read_line(), "🔄 Single instance detected, focusing existing window");
  EXPECT_EQ(first.read_line(), "ops: ");
}

TEST_F(InstanceHelperTest, AStaleSocketOfAKilledCopyDoesNotBlockTheNextStart) {
  {
    ChildProcess killed(kHelper, {});
    ASSERT_TRUE(killed.wait_for_line("ready "));
  }  // SIGKILL: the socket file stays behind
  ASSERT_TRUE(std::filesystem::exists(home() / "runtime" / "tessil" / "instance.sock"));

  ChildProcess next(kHelper, {});
  ASSERT_TRUE(next.wait_for_line("ready "));
  ChildProcess second(kHelper, {});
  EXPECT_EQ(second.wait_exit(), 0);
  EXPECT_TRUE(next.wait_for_line("🔄 Single instance detected"));
}

TEST_F(InstanceHelperTest, AnUnsafePrivateFolderRefusesTheStart) {
  auto folder = home() / "runtime" / "tessil";
  std::filesystem::create_directory(folder);
  ::chmod(folder.c_str(), 0755);
  ChildProcess start(kHelper, {});
  EXPECT_EQ(start.read_line(), "❌ Application failed to run: the private folder " + folder.string() +
                                   " has mode 0755, not 0700");
  EXPECT_EQ(start.wait_exit(), 1);
}

TEST_F(InstanceHelperTest, ARestartedCopyTakesOverEvenWhenTheOldOneLingers) {
  ChildProcess old(kHelper, {}, {{"TESSIL_HELPER_LINGER_MS", "1000"}, {"TESSIL_HELPER_MARK", "same-env"}, {"TESSIL_HELPER_TRACE", "1"}});
  auto old_ready = old.wait_for_line("ready ");
  ASSERT_TRUE(old_ready);

  old.write("restart\n");
  EXPECT_EQ(old.read_line(), "🔄 Attempting to restart application");
  auto new_ready = old.wait_for_line("ready ", 15s);  // the copy writes to the same pipe
  ASSERT_TRUE(new_ready) << "the restarted copy did not become the running instance; output:\n"
                         << ::testing::PrintToString(old.lines());
  EXPECT_EQ(old.wait_exit(), 0);
  const pid_t successor = std::stoi(field(*new_ready, "pid"));
  adopted_.push_back(successor);
  EXPECT_NE(successor, old.pid());

  // Same executable, no arguments, same folder and environment, plus only the hand-over, which
  // the copy removed from its environment.
  EXPECT_EQ(field(*new_ready, "argc"), "1");
  EXPECT_EQ(field(*new_ready, "cwd"), field(*old_ready, "cwd"));
  EXPECT_EQ(field(*new_ready, "mark"), "same-env");
  EXPECT_EQ(field(*new_ready, "handover"), "given");
  EXPECT_EQ(field(*new_ready, "handover-left"), "no");
  // It inherited nothing of the old copy but the hand-over pipe (no lock, no socket).
  auto before = fd_set(field(*old_ready, "fds"));
  auto after = fd_set(field(*new_ready, "fds"));
  EXPECT_TRUE(std::includes(after.begin(), after.end(), before.begin(), before.end()));
  EXPECT_EQ(after.size(), before.size() + 1) << field(*new_ready, "fds");
  // The old copy never answered the page.
  for (const auto& line : old.lines()) EXPECT_FALSE(line.starts_with("answer:")) << line;

  // A third start now reaches the new copy.
  ChildProcess third(kHelper, {});
  EXPECT_EQ(third.wait_exit(), 0);
  EXPECT_EQ(old.read_line(), "🔄 Single instance detected, focusing existing window");
  old.write("quit\n");  // the copy reads the same input pipe
}

}  // namespace
}  // namespace tessil
