#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "integration/signed_update.hpp"

namespace tessil::integration {
namespace {

using namespace std::chrono_literals;

// A temporary copy of the probe build, the signed package that replaces it, and a loopback
// update endpoint that offers it.
class UpdateAndRelaunch : public SignedUpdateTest {
 protected:
  void SetUp() override { prepare(TESSIL_PROBE_PATH, "The probe, updated"); }

  DesktopProcess::Options options(std::filesystem::path folders = {}, bool driver = true) {
    return {program, true, std::move(folders), driver, update_env()};
  }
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
