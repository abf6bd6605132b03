#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "integration/desktop_harness.hpp"
#include "update/support/loopback_server.hpp"

namespace tessil::integration {
namespace {

using namespace std::chrono_literals;

std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// The process, other than `except`, that runs the file at `path` as it is now (a process that
// runs a replaced file sees it as deleted).
std::optional<pid_t> process_running(const std::filesystem::path& path, pid_t except) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code error;
    auto exe = std::filesystem::read_symlink(entry.path() / "exe", error);
    const pid_t pid = std::stoi(name);
    if (!error && exe == path && pid != except) return pid;
  }
  return std::nullopt;
}

// A temporary copy of the probe build, the signed package that replaces it, and a loopback
// update endpoint that offers it.
class UpdateAndRelaunch : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = make_run_folders();
    program = folder / "app" / "tessil_probe";
    std::filesystem::create_directories(program.parent_path());
    std::filesystem::copy_file(TESSIL_PROBE_PATH, program);
    std::filesystem::permissions(program, std::filesystem::perms(0755));
    // The same program with a marker after its end: it runs, and its bytes tell it apart.
    package = read_bytes(TESSIL_PROBE_PATH) + "\ntessil update 1.0.10\n";
    const auto keys = folder / "keys";
    std::filesystem::create_directories(keys);
    write_bytes(keys / "tessil-1.0.10", package);
    ASSERT_EQ(run_program({"minisign", "-G", "-W", "-p", (keys / "key.pub").string(), "-s", (keys / "key.sec").string()})
                  .exit_code, 0);
    ASSERT_EQ(run_program({"minisign", "-S", "-s", (keys / "key.sec").string(), "-m", (keys / "tessil-1.0.10").string(),
                           "-t", "timestamp:1797508800\tfile:tessil-1.0.10"})
                  .exit_code, 0);
    pubkey = trimmed(run_program({"base64", "-w0", (keys / "key.pub").string()}).out);
    const std::string signature = trimmed(run_program({"base64", "-w0", (keys / "tessil-1.0.10.minisig").string()}).out);
    server.set("/latest.json",
               {.body = json{{"version", "1.0.10"},
                             {"notes", "The probe, updated"},
                             {"pub_date", "2026-12-17T12:00:00Z"},
                             {"platforms",
                              {{"linux-x86_64", {{"url", server.url("/tessil-1.0.10")}, {"signature", signature}}}}}}
                            .dump()});
    server.set("/tessil-1.0.10", {.body = package});
  }
  void TearDown() override {
    if (relaunched) {
      ::kill(*relaunched, SIGTERM);
      DesktopProcess::wait_until([&] { return ::kill(*relaunched, 0) != 0; }, 5s);
      ::kill(*relaunched, SIGKILL);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  DesktopProcess::Options options(std::filesystem::path folders = {}, bool driver = true) {
    return {program, true, std::move(folders), driver,
            {{"TESSIL_TEST_UPDATE_ENDPOINT", server.url("/latest.json")}, {"TESSIL_TEST_UPDATE_PUBKEY", pubkey}}};
  }

  std::filesystem::path folder, program;
  std::string package, pubkey;
  testing::LoopbackServer server;
  std::optional<pid_t> relaunched;
};

TEST_F(UpdateAndRelaunch, InstallsTheSignedPackageAndTheRelaunchedCopyRunsIt) {
  DesktopProcess app(options());
  ASSERT_TRUE(DesktopProcess::wait_until([&] {
    try {
      return app.eval("main", "return !!(window.__probe && window.__probe.setComplete)").get<bool>();
    } catch (const std::exception&) {
      return false;
    }
  }));

  // The page checks, downloads with its channel and records the events.
  json result = app.eval("main", "return await window.__probe.update()");
  ASSERT_TRUE(result["found"].is_object()) << result.dump().substr(0, 400) << app.out();
  EXPECT_EQ(result["found"]["version"], "1.0.10");
  EXPECT_EQ(result["found"]["body"], "The probe, updated");
  EXPECT_EQ(read_bytes(program), package);
  json events;
  ASSERT_TRUE(DesktopProcess::wait_until([&] {
    events = app.eval("main", "return window.__probe.updateEvents");
    return !events.empty() && events.back() == json{{"event", "Finished"}};
  })) << events.dump().substr(0, 400);
  EXPECT_EQ(events.front(), (json{{"event", "Started"}, {"data", {{"contentLength", package.size()}}}}));
  std::size_t total = 0;
  for (std::size_t i = 1; i + 1 < events.size(); ++i) {
    ASSERT_EQ(events[i]["event"], "Progress") << events[i];
    total += events[i]["data"]["chunkLength"].get<std::size_t>();
  }
  EXPECT_EQ(total, package.size());
  EXPECT_GT(events.size(), 3u);

  // The relaunch never answers: the process ends, and a copy of the replaced file takes over.
  EXPECT_THROW(app.request({{"op", "invoke"}, {"window", "main"}, {"cmd", "plugin:process|restart"}, {"args", json::object()}}),
               std::runtime_error);
  EXPECT_EQ(app.wait_exit(), 0);
  ASSERT_TRUE(DesktopProcess::wait_until([&] { return (relaunched = process_running(program, -1)).has_value(); }))
      << app.out();
  app.reconnect();
  ASSERT_TRUE(DesktopProcess::wait_until([&] {
    try {
      return app.eval("main", "return !!(window.__probe && window.__probe.setComplete)").get<bool>();
    } catch (const std::exception&) {
      return false;
    }
  }));
  EXPECT_EQ(read_bytes("/proc/" + std::to_string(*relaunched) + "/exe"), package);
  // The relaunched copy is the running instance: a third start hands over to it and ends.
  DesktopProcess third(options(app.folders(), /*driver=*/false));
  EXPECT_EQ(third.wait_exit(), 0);
  EXPECT_TRUE(DesktopProcess::wait_until([&] {
    return app.out().find("🔄 Single instance detected, focusing existing window") != std::string::npos;
  }));
  EXPECT_TRUE(::kill(*relaunched, 0) == 0);
}

TEST(DesktopBuild, ReleaseProgramReadsNoTestUpdateSettings) {
  std::ifstream in(TESSIL_RELEASE_PATH, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.find("TESSIL_TEST_UPDATE_ENDPOINT"), std::string::npos);
  EXPECT_EQ(bytes.find("TESSIL_TEST_UPDATE_PUBKEY"), std::string::npos);
  EXPECT_EQ(bytes.find("TESSIL_TEST_SERVICE_URLS"), std::string::npos);
}

}  // namespace
}  // namespace tessil::integration
