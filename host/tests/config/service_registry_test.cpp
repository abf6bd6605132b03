/*
 * Tests the service registry as pages reach it: a command enters the bridge of a headless host,
 * the plugin router passes it to the registry, and the registry consults the permission table
 * before it looks for a handler. The fixture creates the configured windows, registers the app
 * services and counts the calls that reach the router. RunConfigTest stands apart and runs the
 * configured start sequence on a fresh host.
 */
#include "config/services/service_registry.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "config/services/app_services.hpp"
#include "lib/app/run.hpp"
#include "platform/headless/headless_app.hpp"
#include "support/temp_home.hpp"

namespace tessil {
namespace {

using headless::HeadlessApp;
using nlohmann::json;

class ServiceRegistryTest : public testing::TempHome {
 protected:
  // The base SetUp runs first and its TearDown last, so the host lives entirely inside the
  // temporary home.
  void SetUp() override {
    TempHome::SetUp();
    host = std::make_unique<HeadlessApp>();
    for (const auto& window : run_config(config).windows) {
      ASSERT_TRUE(host->shell.create(window.label, window.route, window.title, window.options));
    }
    add_app_services(registry, config, "shell 2.50.6");
    // Counts what reaches the router, so a test can tell the host's own commands never do.
    host->app.bridge().set_plugin_router([this](const PluginCall& call) {
      ++routed;
      return registry.route(call);
    });
  }
  // The router installed in SetUp captures this fixture, so the host goes away while `registry`
  // and `routed` still exist.
  void TearDown() override {
    host.reset();
    TempHome::TearDown();
  }

  // Waits on a future, so the answer may come during handle() or later from another thread. A
  // command that is not answered blocks the test forever, and a second answer would make set_value
  // throw.
  Answer invoke_from(const std::string& label, const std::string& command, bool local_origin = true) {
    std::promise<Answer> answered;
    host->app.bridge().handle(host->window(label), local_origin, command, ArgPayload::of_json(json::object()),
                              [&](Answer answer) { answered.set_value(std::move(answer)); });
    return answered.get_future().get();
  }

  AppConfig config = app_config();
  PermissionTable permissions = PermissionTable::built_in();
  ServiceRegistry registry{permissions};
  std::unique_ptr<HeadlessApp> host;
  std::atomic<int> routed = 0;
};

TEST_F(ServiceRegistryTest, AppServiceAnswersThroughTheBridge) {
  const std::vector<std::pair<std::string, json>> cases = {
      {"plugin:app|name", "Tessil"},
      {"plugin:app|version", "1.0.9"},
      {"plugin:app|identifier", config.identifier},
      {"plugin:app|host_version", "shell 2.50.6"},
  };
  for (const auto& [key, value] : cases) {
    for (const auto* label : {"splashscreen", "main"}) {
      auto answer = invoke_from(label, key);
      ASSERT_TRUE(answer) << key << ": " << answer.error();
      EXPECT_EQ(*answer, value) << key;
    }
  }
}

// The wording shows which step refused: `not allowed by ACL` comes from the permission table, `not
// found` from a key that passed the table but has no handler.
TEST_F(ServiceRegistryTest, RefusesWhatTheTableDoesNotAllowAndLeavesAllowedKeysWithoutHandlerNotFound) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plugin:notification|notify", "Command plugin:notification|notify not allowed by ACL"},
      {"plugin:os|platform", "Command plugin:os|platform not allowed by ACL"},
      {"plugin:window|set_icon", "Command plugin:window|set_icon not allowed by ACL"},
      {"plugin:core:window|set_title", "Command plugin:core:window|set_title not allowed by ACL"},
      {"plugin:APP|name", "Command plugin:APP|name not allowed by ACL"},
      {"plugin:app name", "Command plugin:app name not allowed by ACL"},
      {"plugin:|name", "Command plugin:|name not allowed by ACL"},
      // Allowed, but this host provides no such service.
      {"plugin:fs|read_file", "Command plugin:fs|read_file not found"},
      {"plugin:dialog|open", "Command plugin:dialog|open not found"},
      {"plugin:clipboard-manager|read_image", "Command plugin:clipboard-manager|read_image not found"},
      {"plugin:event|emit", "Command plugin:event|emit not found"},
  };
  for (const auto& [key, text] : cases) {
    auto answer = invoke_from("main", key);
    ASSERT_FALSE(answer) << key;
    EXPECT_EQ(answer.error(), text);
  }
}

TEST_F(ServiceRegistryTest, PagesFromOutsideTheApplicationGetNoServiceCommand) {
  // The same key succeeds for local pages, so the origin flag alone causes the refusal.
  auto answer = invoke_from("main", "plugin:app|name", /*local_origin=*/false);
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error(), "Command plugin:app|name not allowed by ACL");
}

TEST_F(ServiceRegistryTest, HandlersReceiveTheCallingWindowAndTheScopes) {
  std::optional<WindowRef> caller;
  const Scope* global = nullptr;
  std::size_t command_scopes = 0;
  // This key is used because it is the one with a command scope: the count has to move from 0 to
  // 1. The handler captures locals by reference, so it must not be called after this test body
  // ends.
  registry.add("plugin:fs|exists", [&](const ServiceCall& call) {
    caller = call.caller;
    global = call.scopes.global;
    command_scopes = call.scopes.commands.size();
    call.answer(json(true));
  });
  ASSERT_TRUE(invoke_from("splashscreen", "plugin:fs|exists"));
  EXPECT_EQ(caller->label, "splashscreen");
  EXPECT_EQ(global, &permissions.global_scopes().at("fs"));
  EXPECT_EQ(command_scopes, 1u);
}

TEST_F(ServiceRegistryTest, HostCommandsNeverReachThePermissionTable) {
  host->app.dispatcher().set_body("set_complete", [](const CommandCall&) { return CommandOutcome::done(); });
  // The table does not list `set_complete`, so a successful answer already shows that it was not
  // consulted; the router count confirms it.
  auto answer = host->invoke(host->window("splashscreen"), "set_complete", {{"task", "frontend"}});
  ASSERT_TRUE(answer) << answer.error();
  EXPECT_EQ(*answer, json(nullptr));
  EXPECT_EQ(routed, 0);
}

class RunConfigTest : public testing::TempHome {};

TEST_F(RunConfigTest, TheRunSequenceCreatesTheRecordsWindowsInOrder) {
  HeadlessApp host;
  const auto windows = run_config(app_config());
  ASSERT_EQ(run(host.app, windows, LifecycleHooks{}), 0);
  const auto ops = host.shell.ops();
  // Two recorded operations in total, so with empty hooks the run does nothing to the windows
  // beyond creating them.
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].label, "splashscreen");
  EXPECT_EQ(ops[1].label, "main");
  const auto splash = host.shell.window("splashscreen");
  const auto main = host.shell.window("main");
  ASSERT_TRUE(splash && main);
  EXPECT_TRUE(splash->visible && splash->maximized);
  EXPECT_TRUE(!main->visible && main->maximized);
  EXPECT_EQ(splash->url, "tessil://localhost/splash.html");
  EXPECT_EQ(main->url, "tessil://localhost/index.html");
  EXPECT_EQ(main->title, "Tessil");
}

// Registering a handler for a key outside the table throws and stores nothing, so a mistyped key
// shows up at registration and not as a refused call later.
TEST_F(ServiceRegistryTest, RefusesHandlersForKeysNoPageMayCall) {
  EXPECT_THROW(registry.add("plugin:os|platform", [](const ServiceCall&) {}), std::logic_error);
  EXPECT_FALSE(registry.has("plugin:os|platform"));
  EXPECT_TRUE(registry.has("plugin:app|name"));
}

}  // namespace
}  // namespace tessil
