#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "integration/desktop_harness.hpp"
#include "update/support/loopback_server.hpp"

// The update card of the real front end in the test app: found five seconds after start,
// "Update Now" downloads with progress, installs the signed package and restarts into it.
#ifdef TESSIL_TEST_APP_PATH
namespace tessil::integration {
namespace {

using namespace std::chrono_literals;

std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// The process, other than `except`, that runs the file at `path` as it is now.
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

// What the card in `main` shows, or null while there is none.
constexpr const char* kReadCard = R"(
  const card = document.querySelector("[data-testid=update-notification]");
  if (!card) return null;
  const text = (id) => card.querySelector(`[data-testid=${id}]`)?.textContent ?? null;
  return { phase: text("update-phase-text"), version: text("update-version"), notes: text("update-notes"),
           percentage: text("update-percentage"), sizes: text("update-sizes"), error: text("update-error") };
)";

class UpdateCard : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = make_run_folders();
    program = folder / "app" / "tessil_test_app";
    std::filesystem::create_directories(program.parent_path());
    std::filesystem::copy_file(TESSIL_TEST_APP_PATH, program);
    std::filesystem::permissions(program, std::filesystem::perms(0755));
    // The same program with a marker after its end: it runs, and its bytes tell it apart.
    package = read_bytes(TESSIL_TEST_APP_PATH) + "\ntessil update 1.0.10\n";
    const auto keys = folder / "keys";
    std::filesystem::create_directories(keys);
    std::ofstream(keys / "tessil-1.0.10", std::ios::binary) << package;
    ASSERT_EQ(run_program({"minisign", "-G", "-W", "-p", (keys / "key.pub").string(), "-s", (keys / "key.sec").string()})
                  .exit_code, 0);
    ASSERT_EQ(run_program({"minisign", "-S", "-s", (keys / "key.sec").string(), "-m", (keys / "tessil-1.0.10").string(),
                           "-t", "timestamp:1797508800\tfile:tessil-1.0.10"})
                  .exit_code, 0);
    pubkey = trimmed(run_program({"base64", "-w0", (keys / "key.pub").string()}).out);
    const std::string signature = trimmed(run_program({"base64", "-w0", (keys / "tessil-1.0.10.minisig").string()}).out);
    server.set("/latest.json",
               {.body = json{{"version", "1.0.10"},
                             {"notes", "Faster maps"},
                             {"pub_date", "2026-12-17T12:00:00Z"},
                             {"platforms",
                              {{"linux-x86_64", {{"url", server.url("/tessil-1.0.10")}, {"signature", signature}}}}}}
                            .dump()});
    // Half the package, then a pause until the test has seen the progress.
    server.set("/tessil-1.0.10", {.body = package, .mode = testing::Route::Mode::Hold});
  }
  void TearDown() override {
    server.release();
    if (relaunched) {
      ::kill(*relaunched, SIGTERM);
      DesktopProcess::wait_until([&] { return ::kill(*relaunched, 0) != 0; }, 5s);
      ::kill(*relaunched, SIGKILL);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  DesktopProcess::Options options() {
    return {program, true, {}, true,
            {{"TESSIL_TEST_UPDATE_ENDPOINT", server.url("/latest.json")}, {"TESSIL_TEST_UPDATE_PUBKEY", pubkey}}};
  }

  static json card(DesktopProcess& app) {
    try {
      return app.eval("main", kReadCard);
    } catch (const std::exception&) {
      return nullptr;  // the page is still loading, or the process has ended
    }
  }

  std::filesystem::path folder, program;
  std::string package, pubkey;
  testing::LoopbackServer server;
  std::optional<pid_t> relaunched;
};

TEST_F(UpdateCard, OffersTheUpdateAfterFiveSecondsInstallsItWithProgressAndRestartsIntoIt) {
  DesktopProcess app(options());
  // The main window opens after the splash; the five seconds run from its page's start.
  ASSERT_TRUE(DesktopProcess::wait_until([&] {
    try {
      return app.eval("main", "return document.readyState").is_string();
    } catch (const std::exception&) {
      return false;
    }
  })) << app.out();
  const auto loaded = std::chrono::steady_clock::now();
  json shown;
  ASSERT_TRUE(DesktopProcess::wait_until([&] { return (shown = card(app)).is_object(); }, 30s)) << app.out();
  EXPECT_GE(std::chrono::steady_clock::now() - loaded, 4s);
  EXPECT_EQ(server.hits("/latest.json"), 1u);
  EXPECT_EQ(shown["phase"], "Ready to update");
  EXPECT_EQ(shown["version"], "Tessil v1.0.10 is ready to install");
  EXPECT_EQ(shown["notes"], "Faster maps");

  app.eval("main", R"(
    const buttons = [...document.querySelectorAll("[data-testid=update-notification] button")];
    buttons.find((button) => button.textContent === "Update Now").click();
    return null;)");
  // The server holds the second half of the package: the card shows the first.
  ASSERT_TRUE(DesktopProcess::wait_until([&] {
    shown = card(app);
    return shown.is_object() && shown["phase"] == "Downloading update..." && shown["percentage"] == "50%";
  })) << shown.dump();
  EXPECT_NE(shown["sizes"].get<std::string>().find(" MB"), std::string::npos) << shown.dump();
  EXPECT_EQ(server.hits("/latest.json"), 2u);  // "Update Now" checks again
  server.release();

  // Installed, then restarted one second later through the shell's relaunch.
  EXPECT_EQ(app.wait_exit(30s), 0) << app.out();
  EXPECT_EQ(read_bytes(program), package);
  ASSERT_TRUE(DesktopProcess::wait_until([&] { return (relaunched = process_running(program, -1)).has_value(); }))
      << app.out();
  EXPECT_EQ(read_bytes("/proc/" + std::to_string(*relaunched) + "/exe"), package);
  app.reconnect();
  EXPECT_TRUE(DesktopProcess::wait_until([&] {
    try {
      return app.eval("main", "return document.readyState === 'complete'").get<bool>();
    } catch (const std::exception&) {
      return false;
    }
  })) << app.out();
}

}  // namespace
}  // namespace tessil::integration
#endif
