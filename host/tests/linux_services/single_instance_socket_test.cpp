/*
 * Tests the single-instance guard and its private folder with a real Unix socket and real folders
 * in a temporary home. The test process is the running copy and mostly plays the second one too: a
 * client socket sends a message, then run_until turns the guard's main context so that it can
 * answer on the same thread. One byte back means accepted, end of file means dropped. An accepted
 * message reaches the received list through the callback, a dropped one leaves a warning in the
 * log. The folder tests call private_runtime_folder directly, without a guard.
 */
#include "platform/gtk/linux_services/single_instance_socket.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>

#include <functional>

#include "platform/gtk/linux_services/private_folder.hpp"
#include "platform/headless/capturing_log.hpp"
#include "support/temp_home.hpp"

namespace tessil::gtk {
namespace {

using namespace std::chrono_literals;

// Runs the guard's main context until `done` holds (or five seconds pass).
void run_until(GMainContext* context, const std::function<bool()>& done) {
  GSource* tick = g_timeout_source_new(10);  // wakes the loop so the deadline is seen
  g_source_set_callback(tick, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr, nullptr);
  g_source_attach(tick, context);
  // Running out of time is not reported, so callers have to check their condition again
  // afterwards.
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!done() && std::chrono::steady_clock::now() < deadline) g_main_context_iteration(context, TRUE);
  // Destroying detaches the source from the context; the unref then gives up the reference held
  // since its creation.
  g_source_destroy(tick);
  g_source_unref(tick);
}

class GuardTest : public testing::TempHome {
 protected:
  void SetUp() override {
    TempHome::SetUp();
    // A context of its own keeps sources of the default main context out of these tests.
    context = g_main_context_new();
    // The short read timeout bounds how long the silent client case has to wait.
    guard = std::make_unique<UnixSocketSingleInstance>(
        log, process_env(), SingleInstanceOptions{.read_timeout = 100ms, .ack_timeout = 2000ms, .context = context});
    auto role = guard->acquire([this](std::vector<std::string> args, std::string cwd) {
      received.emplace_back(std::move(args), std::move(cwd));
    });
    ASSERT_TRUE(role) << role.error();
    // Nothing else uses this new home, so the guard must become the running copy; the other tests
    // rely on that.
    ASSERT_EQ(*role, SingleInstance::Role::Primary);
  }
  void TearDown() override {
    // The guard goes first: it works on the context, and its socket lies in the home that is torn
    // down last.
    guard.reset();
    g_main_context_unref(context);
    TempHome::TearDown();
  }

  std::string socket_path() const { return (home() / "runtime" / "tessil" / "instance.sock").string(); }

  // The caller owns the returned descriptor. Connecting needs no turn of the loop, since the
  // kernel queues the connection until the guard accepts it.
  int connect_client() {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // std::string::copy writes no terminator. The zeroed address and the one byte held back
    // provide it.
    socket_path().copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return fd;
  }

  // Sends `message` as a second copy would and runs the loop until the running copy is done
  // with it; returns whether it acknowledged.
  bool send_message(const std::string& message, bool close_write = true) {
    int fd = connect_client();
    // This send blocks, and the guard cannot read before the loop runs, so a message has to fit
    // into the socket buffer as a whole. MSG_NOSIGNAL turns a closed peer into an error instead of
    // a SIGPIPE that would end the test.
    EXPECT_EQ(::send(fd, message.data(), message.size(), MSG_NOSIGNAL), static_cast<ssize_t>(message.size()));
    // End of file tells the guard that the message is complete. With the write side left open, it
    // waits until its read timeout.
    if (close_write) ::shutdown(fd, SHUT_WR);
    char ack = 0;
    ssize_t got = -1;
    run_until(context, [&] {
      // Without blocking, -1 means no answer yet and the loop goes on, 1 is the acknowledgement
      // and 0 is end of file. If the deadline passes first, got stays -1 and the result is false
      // as well.
      got = ::recv(fd, &ack, 1, MSG_DONTWAIT);
      return got >= 0;  // one byte, or end of file when dropped
    });
    ::close(fd);
    return got == 1;
  }

  headless::CapturingLog log;
  GMainContext* context = nullptr;
  std::unique_ptr<UnixSocketSingleInstance> guard;
  // One entry for each callback: the arguments and the working folder.
  std::vector<std::pair<std::vector<std::string>, std::string>> received;
};

TEST_F(GuardTest, AcknowledgesAWellFormedMessageThenCallsBack) {
  EXPECT_TRUE(send_message(R"({"args":["--flag1","--flag2"],"cwd":"/home/someone"})"));
  // The acknowledgement can arrive before the callback has run, so the loop has to go on until the
  // message is there.
  run_until(context, [&] { return !received.empty(); });
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].first, (std::vector<std::string>{"--flag1", "--flag2"}));
  EXPECT_EQ(received[0].second, "/home/someone");
  EXPECT_TRUE(log.out_lines().empty());  // the arguments are never logged
}

TEST_F(GuardTest, TheFilesAreCloseOnExecAndPrivate) {
  struct stat status {};
  ASSERT_EQ(::stat((home() / "runtime" / "tessil").c_str(), &status), 0);
  // The mask covers the set-id and sticky bits too, so 0700 must be the whole mode.
  EXPECT_EQ(status.st_mode & 07777, 0700u);
  // Goes through the open descriptors of this process and picks the lock file and the sockets by
  // their link targets. Without close-on-exec, a program started from here would inherit them.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    // A descriptor can be gone by the time its link is read. The target is then empty and the
    // entry is skipped.
    std::error_code ignored;
    auto target = std::filesystem::read_symlink(entry.path(), ignored).string();
    if (target.find("instance.lock") == std::string::npos && target.find("socket:") == std::string::npos) continue;
    const int fd = std::stoi(entry.path().filename().string());
    EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC) << target;
  }
}

// The warning is the text expected right after the common "Ignored a second start: ", and the log
// line may go on after it. When close_write is false, the client never marks the end of its
// message.
struct BadMessage {
  const char* name;
  std::string message;
  bool close_write;
  std::string warning;
};

class GuardBadInputTest : public GuardTest, public ::testing::WithParamInterface<BadMessage> {};

TEST_P(GuardBadInputTest, IsDroppedWithAWarningAndTheCopyCarriesOn) {
  const BadMessage& c = GetParam();
  EXPECT_FALSE(send_message(c.message, c.close_write));
  auto lines = log.out_lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("⚠️ Ignored a second start: " + c.warning)) << lines[0];
  EXPECT_TRUE(received.empty());

  // A good message after the bad one shows that the guard still accepts. The single entry in the
  // received list must come from it, as the list was empty before.
  EXPECT_TRUE(send_message(R"({"args":[],"cwd":"/"})"));
  run_until(context, [&] { return !received.empty(); });
  EXPECT_EQ(received.size(), 1u);
}

// nested(2) gives [[]], which is valid JSON at any depth.
std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// TooLarge has 65536 letters plus 23 characters of JSON around them, so it passes 64 KiB by 23
// bytes. TooDeep is well formed, but its 128 lists sit inside the outer object, which makes 129
// levels.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuardBadInputTest,
    ::testing::Values(
        BadMessage{"TooLarge", R"({"args":[")" + std::string(64 * 1024, 'a') + R"("],"cwd":"/"})", true,
                   "the message is larger than 64 KiB"},
        BadMessage{"NotJson", "args=--flag1", true, "the message is not valid JSON: "},
        BadMessage{"TooDeep", R"({"args":)" + nested(128) + R"(,"cwd":"/"})", true, "the message is not valid JSON: "},
        BadMessage{"ArgsNotTexts", R"({"args":["a",1],"cwd":"/"})", true, "`args` is not a list of texts"},
        BadMessage{"ArgsMissing", R"({"cwd":"/"})", true, "`args` is not a list of texts"},
        BadMessage{"CwdNotText", R"({"args":[],"cwd":7})", true, "`cwd` is not a text"},
        BadMessage{"SilentClient", "", false, "no complete message arrived in time"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuardTest, AMessageFromAnotherUserIsDropped) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to connect as another user";
  // Let another user reach the socket; the folder stays private in real use.
  ::chmod((home() / "runtime" / "tessil").c_str(), 0711);
  ::chmod((home() / "runtime").c_str(), 0711);
  ::chmod(home().c_str(), 0711);
  ::chmod(socket_path().c_str(), 0777);
  const std::string path = socket_path();
  const pid_t child = ::fork();
  // The child reports through its exit code: 0 for no acknowledgement, 1 for an acknowledgement, 2
  // if the user could not be changed and 3 if the connection failed. It leaves by _exit so that
  // the test program's exit handlers do not run a second time.
  if (child == 0) {
    // The raw call changes the calling thread alone, while the C library's setuid applies the
    // change to all threads of a process.
    if (::syscall(SYS_setuid, 65534) != 0) ::_exit(2);
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ::_exit(3);
    const char message[] = R"({"args":[],"cwd":"/"})";
    (void)!::write(fd, message, sizeof message - 1);
    ::shutdown(fd, SHUT_WR);
    char ack = 0;
    ::_exit(::read(fd, &ack, 1) == 1 ? 1 : 0);
  }
  // The child sends on its own, so the parent just turns the loop until the warning appears.
  run_until(context, [&] { return !log.out_lines().empty(); });
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the other user's message was acknowledged, or it could not connect";
  EXPECT_EQ(log.out_lines(), std::vector<std::string>{"⚠️ Ignored a second start: the sender runs as another user"});
  EXPECT_TRUE(received.empty());
}

// The base folder takes the place of the system's temporary folder, and the fallback inside it
// carries the user id in its name.
class PrivateFolderTest : public testing::TempHome {
 protected:
  std::filesystem::path base() const { return home() / "tmp"; }
  std::filesystem::path fallback() const { return base() / ("tessil-" + std::to_string(::getuid())); }
  void SetUp() override {
    TempHome::SetUp();
    std::filesystem::create_directory(base());
  }
};

TEST_F(PrivateFolderTest, UsesTheRuntimeFolderOrTheFallbackWhenItIsUnsetOrRelative) {
  EXPECT_EQ(*private_runtime_folder(process_env(), base()), home() / "runtime" / "tessil");
  // Unset, relative and empty must all lead to the fallback. The cast gives the list one element
  // type, as a bare nullptr would not match the texts. The second and third rounds find the folder
  // made by the first, so an existing private folder is accepted too.
  for (const char* value : {static_cast<const char*>(nullptr), "run/user", ""}) {
    EnvLookup env = [value](const std::string& name) -> std::optional<std::string> {
      if (name == "XDG_RUNTIME_DIR") return value ? std::optional<std::string>(value) : std::nullopt;
      return process_env()(name);
    };
    auto folder = private_runtime_folder(env, base());
    ASSERT_TRUE(folder) << folder.error();
    EXPECT_EQ(*folder, fallback());
    struct stat status {};
    // lstat looks at the entry itself, so a symbolic link would not pass with the mode of its
    // target.
    ASSERT_EQ(::lstat(folder->c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0700u);
  }
}

TEST_F(PrivateFolderTest, RefusesAFallbackFolderThatIsNotPrivate) {
  EnvLookup no_runtime = [](const std::string& name) -> std::optional<std::string> {
    if (name == "XDG_RUNTIME_DIR") return std::nullopt;
    return process_env()(name);
  };
  const std::string name = "the private folder " + fallback().string();

  // The link leads to an existing folder and must still be refused: what counts is the entry
  // itself, not where it points.
  std::filesystem::create_directory_symlink(home() / "runtime", fallback());
  EXPECT_EQ(private_runtime_folder(no_runtime, base()).error(), name + " is not a real folder");
  std::filesystem::remove(fallback());

  // The three refusals build on each other: the link has to go before a folder can take its name,
  // and the mode is put right before the owner is changed, so that each step has one fault to
  // report.
  std::filesystem::create_directory(fallback());
  ::chmod(fallback().c_str(), 0750);
  EXPECT_EQ(private_runtime_folder(no_runtime, base()).error(), name + " has mode 0750, not 0700");

  // Giving a folder to another user needs root, so this part is left out otherwise.
  if (::geteuid() == 0) {
    ::chmod(fallback().c_str(), 0700);
    ASSERT_EQ(::chown(fallback().c_str(), 65534, 65534), 0);
    EXPECT_EQ(private_runtime_folder(no_runtime, base()).error(), name + " belongs to another user");
  }
}

}  // namespace
}  // namespace tessil::gtk
