/*
 * Tests the updater and restart commands end to end, from a command name and JSON arguments to the
 * answer and the scripts sent to a window. A headless app stands in for the desktop, a loopback
 * server offers version 1.0.10, and a file in the temporary home plays the installed program.
 * Commands reach UpdateService through the registry's router, which SetUp plugs into the app's
 * bridge. An installation needs the rid from an earlier check, and its progress arrives as
 * dispatchChannel scripts.
 */
#include "platform/gtk/update/update_commands.hpp"

#include <gtest/gtest.h>

#include <future>

#include "lib/app/run.hpp"
#include "platform/gtk/update/relaunch.hpp"
#include "platform/headless/headless_app.hpp"
#include "update/support/update_fixture.hpp"

namespace tessil::update {
namespace {

using headless::HeadlessApp;
using nlohmann::json;

class UpdateCommandsTest : public testing::TempHome {
 protected:
  void SetUp() override {
    TempHome::SetUp();
    target = home() / "tessil";
    testing::write_bytes(target, "old");
    host = std::make_unique<HeadlessApp>();
    ASSERT_TRUE(host->shell.create("main", "index.html", "Tessil", {}));
    // A second window lets a test tell the caller's events from those of other windows.
    ASSERT_TRUE(host->shell.create("map-window-1", "map/1", "Tessil", {}));
    // The target is a callback that reads the member when the service asks for it, not when the
    // service is built.
    service = std::make_unique<UpdateService>(UpdateConfig{
        .endpoint = server.url("/latest.json"),
        .pubkey = key.public_key_setting(),
        .running = parse_version("1.0.9").value(),
        .target = [this]() -> Result<std::filesystem::path> { return target; }});
    add_update_services(registry, host->app, *service);
    // The commands have to be registered and routed here, before a test invokes one.
    host->app.bridge().set_plugin_router(registry.router());
    package = std::string(200 * 1024, 'z');
    // The manifest carries a signature over the very bytes served at /pkg, so an installation
    // succeeds unless a test changes a route.
    server.set("/latest.json",
               {.body = json{{"version", "1.0.10"},
                             {"notes", "notes"},
                             {"platforms",
                              {{"linux-x86_64", {{"url", server.url("/pkg")}, {"signature", key.sign(package)}}}}}}
                            .dump()});
    server.set("/pkg", {.body = package});
  }
  void TearDown() override {
    // The app goes first, while the service its commands refer to still exists: members are
    // destroyed only after TearDown.
    host.reset();
    TempHome::TearDown();
  }

  Answer invoke(const std::string& label, const std::string& command, json args = json::object()) {
    // The answer is returned directly, so this suits only commands that do answer; a restart that
    // works does not.
    return host->invoke(host->window(label), command, std::move(args));
  }
  std::vector<std::string> scripts(const std::string& label) { return host->shell.window(label)->scripts; }

  testing::LoopbackServer server;
  testing::SigningKey key = testing::SigningKey::generate();
  std::filesystem::path target;
  std::string package;
  PermissionTable permissions = PermissionTable::built_in();
  // Built from permissions, which therefore has to be declared before it.
  ServiceRegistry registry{permissions};
  std::unique_ptr<UpdateService> service;  // outlives the app's pool
  std::unique_ptr<HeadlessApp> host;
};

TEST_F(UpdateCommandsTest, EventsGoToTheCallingWindowsChannel) {
  auto found = invoke("map-window-1", "plugin:updater|check");
  ASSERT_TRUE(found) << found.error();
  EXPECT_EQ((*found)["version"], "1.0.10");
  auto installed =
      invoke("map-window-1", "plugin:updater|download_and_install", {{"rid", (*found)["rid"]}, {"channel", 7}});
  ASSERT_TRUE(installed) << installed.error();
  // A successful installation answers JSON null; the details travel over the channel.
  EXPECT_EQ(*installed, json());
  EXPECT_EQ(testing::read_bytes(target), package);

  const auto sent = scripts("map-window-1");
  // Started, at least one Progress, and Finished.
  ASSERT_GE(sent.size(), 3u);
  const std::string prefix = "window.__TESSIL_INTERNALS__.dispatchChannel(7, ";
  // 204800 is the package size, 200 * 1024. The keys come out in alphabetical order because
  // nlohmann::json sorts them.
  EXPECT_EQ(sent.front(), prefix + R"({"data":{"contentLength":204800},"event":"Started"});)");
  EXPECT_EQ(sent.back(), prefix + R"({"event":"Finished"});)");
  std::size_t total = 0;
  // Skips the first and last script, which were checked above.
  for (std::size_t i = 1; i + 1 < sent.size(); ++i) {
    ASSERT_EQ(sent[i].rfind(prefix, 0), 0u);
    // Removes the prefix and the closing two characters, a bracket and a semicolon, which leaves
    // the bare event JSON.
    auto event = json::parse(sent[i].substr(prefix.size(), sent[i].size() - prefix.size() - 2));
    EXPECT_EQ(event["event"], "Progress");
    total += event["data"]["chunkLength"].get<std::size_t>();
  }
  // How many progress events arrive depends on timing, so only their sum is fixed.
  EXPECT_EQ(total, package.size());
  EXPECT_TRUE(scripts("main").empty());
}

TEST_F(UpdateCommandsTest, BadArgumentsAreRefusedBeforeAnythingRuns) {
  auto found = invoke("main", "plugin:updater|check");
  // An answer of null would also count as a success, so the object is checked before its rid is
  // read.
  ASSERT_TRUE(found && found->is_object());
  const json rid = (*found)["rid"];
  // The rid is a real one in the channel cases, so the channel is their only fault. The empty
  // array has neither key and must be reported for rid, which shows that rid is read first.
  const std::vector<std::pair<json, std::string>> cases = {
      {{{"rid", rid}, {"channel", -1}}, "invalid args `channel` for command `download_and_install`: "},
      {{{"rid", rid}, {"channel", 1.5}}, "invalid args `channel` for command `download_and_install`: "},
      {{{"rid", rid}, {"channel", "3"}}, "invalid args `channel` for command `download_and_install`: "},
      {{{"rid", rid}, {"channel", nullptr}}, "invalid args `channel` for command `download_and_install`: "},
      {{{"rid", rid}}, "invalid args `channel` for command `download_and_install`: command download_and_install "
                       "missing required key channel"},
      {{{"rid", "1"}, {"channel", 3}}, "invalid args `rid` for command `download_and_install`: "},
      {json::array(), "invalid args `rid` for command `download_and_install`: "},
  };
  for (const auto& [args, error] : cases) {
    auto answer = invoke("main", "plugin:updater|download_and_install", args);
    ASSERT_FALSE(answer) << args;
    EXPECT_EQ(answer.error().rfind(error, 0), 0u) << answer.error();
  }
  EXPECT_TRUE(scripts("main").empty());
  // Refused arguments must not start a download, nor use up the rid, as the last call shows.
  EXPECT_EQ(server.hits("/pkg"), 0u);
  // The found update is still there to install.
  EXPECT_TRUE(invoke("main", "plugin:updater|download_and_install", {{"rid", rid}, {"channel", 0}}));
}

TEST_F(UpdateCommandsTest, FailuresArePlainTexts) {
  // Only the package route changes; the manifest from SetUp still answers the check.
  server.set("/pkg", {.status = 404});
  auto found = invoke("main", "plugin:updater|check");
  auto answer = invoke("main", "plugin:updater|download_and_install", {{"rid", (*found)["rid"]}, {"channel", 1}});
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error(), "Download failed: HTTP 404");
  // The program on disk is replaced only after a complete download.
  EXPECT_EQ(testing::read_bytes(target), "old");
}

TEST_F(UpdateCommandsTest, RestartStartsTheSameProgramWithItsArgumentsAndEnds) {
  std::promise<Answer> answered;
  // Calls the bridge directly with its own callback, because invoke hands back an answer and a
  // working restart gives none.
  host->app.bridge().handle(host->window("main"), true, "plugin:process|restart", ArgPayload::of_json(json::object()),
                            [&](Answer answer) { answered.set_value(std::move(answer)); });
  // Read without waiting: the new process has to be recorded by the time handle returns.
  const auto spawned = host->process.spawned();
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_EQ(spawned[0].path, "/opt/tessil/tessil");
  EXPECT_EQ(spawned[0].args, original_arguments());
  // The new process also starts in the same folder and with the same environment, of which HOME is
  // the sample.
  EXPECT_EQ(spawned[0].cwd, std::filesystem::current_path());
  EXPECT_EQ(spawned[0].env.at("HOME"), home().string());
  // Exactly one exit, with code 0. The headless process only records it, so the test goes on.
  EXPECT_EQ(host->process.exits(), std::vector<int>{0});
  // A relaunch that worked never answers: the process is gone.
  EXPECT_EQ(answered.get_future().wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
}

TEST_F(UpdateCommandsTest, ARestartThatCannotStartFailsAndTheProcessGoesOn) {
  // Covers both steps that can fail: starting the program and finding its path. Both arrangements
  // act on the same host, one after the other.
  for (auto [arrange, error] : std::vector<std::pair<std::function<void()>, std::string>>{
           {[&] { host->process.fail_spawn("Permission denied"); }, "Failed to relaunch: Permission denied"},
           {[&] { host->process.set_exe(fail("No such file or directory")); },
            "Failed to relaunch: No such file or directory"}}) {
    arrange();
    auto answer = invoke("main", "plugin:process|restart");
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error(), error);
  }
  // The process may exit only once its successor has started, or the user would be left with no
  // program.
  EXPECT_TRUE(host->process.exits().empty());
}

// The search looks anywhere in an argument, so the test run must not be given one that contains
// the program's name, such as an output path.
TEST(OriginalArguments, AreThisProcesssArgumentsWithoutItsName) {
  // This test program runs under GoogleTest's filter flags or none; either way argv[0] is gone.
  for (const auto& arg : original_arguments()) EXPECT_EQ(arg.find("tessil_tests"), std::string::npos) << arg;
}

}  // namespace
}  // namespace tessil::update
