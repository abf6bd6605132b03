#pragma once

#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "integration/desktop_harness.hpp"
#include "update/support/loopback_server.hpp"

namespace tessil::integration {

inline std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

/// The process, other than `except`, that runs the file at `path` as it is now (a process that
/// runs a replaced file sees it as deleted).
inline std::optional<pid_t> process_running(const std::filesystem::path& path, pid_t except) {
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

/// A temporary copy of a desktop program, the signed package that replaces it (the same program
/// with a marker after its end: it runs, and its bytes tell it apart), a key pair made for the
/// test, and a loopback server offering the package as version 1.0.10.
class SignedUpdateTest : public ::testing::Test {
 protected:
  void prepare(const std::filesystem::path& source, const std::string& notes,
               testing::Route::Mode package_mode = testing::Route::Mode::Normal) {
    folder = make_run_folders();
    program = folder / "app" / source.filename();
    std::filesystem::create_directories(program.parent_path());
    std::filesystem::copy_file(source, program);
    std::filesystem::permissions(program, std::filesystem::perms(0755));
    package = read_bytes(source) + "\ntessil update 1.0.10\n";
    const auto keys = folder / "keys";
    std::filesystem::create_directories(keys);
    std::ofstream(keys / "tessil-1.0.10", std::ios::binary | std::ios::trunc) << package;
    ASSERT_EQ(run_program({"minisign", "-G", "-W", "-p", (keys / "key.pub").string(), "-s", (keys / "key.sec").string()})
                  .exit_code, 0);
    ASSERT_EQ(run_program({"minisign", "-S", "-s", (keys / "key.sec").string(), "-m", (keys / "tessil-1.0.10").string(),
                           "-t", "timestamp:1797508800\tfile:tessil-1.0.10"})
                  .exit_code, 0);
    pubkey = trimmed(run_program({"base64", "-w0", (keys / "key.pub").string()}).out);
    const std::string signature = trimmed(run_program({"base64", "-w0", (keys / "tessil-1.0.10.minisig").string()}).out);
    server.set("/latest.json",
               {.body = json{{"version", "1.0.10"},
                             {"notes", notes},
                             {"pub_date", "2026-12-17T12:00:00Z"},
                             {"platforms",
                              {{"linux-x86_64", {{"url", server.url("/tessil-1.0.10")}, {"signature", signature}}}}}}
                            .dump()});
    server.set("/tessil-1.0.10", {.body = package, .mode = package_mode});
  }

  void TearDown() override {
    server.release();
    if (relaunched) {
      ::kill(*relaunched, SIGTERM);
      DesktopProcess::wait_until([&] { return ::kill(*relaunched, 0) != 0; }, std::chrono::seconds(5));
      ::kill(*relaunched, SIGKILL);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  /// The environment that points the program's updater at the server and the test's key.
  std::map<std::string, std::string> update_env() {
    return {{"TESSIL_TEST_UPDATE_ENDPOINT", server.url("/latest.json")}, {"TESSIL_TEST_UPDATE_PUBKEY", pubkey}};
  }

  std::filesystem::path folder, program;
  std::string package, pubkey;
  testing::LoopbackServer server;
  std::optional<pid_t> relaunched;
};

}  // namespace tessil::integration
