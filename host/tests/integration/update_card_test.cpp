#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "integration/signed_update.hpp"

// The update card of the real front end in the test app: found five seconds after start,
// "Update Now" downloads with progress, installs the signed package and restarts into it.
#ifdef TESSIL_TEST_APP_PATH
namespace tessil::integration {
namespace {

using namespace std::chrono_literals;

// What the card in `main` shows, or null while there is none.
constexpr const char* kReadCard = R"(
  const card = document.querySelector("[data-testid=update-notification]");
  if (!card) return null;
  const text = (id) => card.querySelector(`[data-testid=${id}]`)?.textContent ?? null;
  return { phase: text("update-phase-text"), version: text("update-version"), notes: text("update-notes"),
           percentage: text("update-percentage"), sizes: text("update-sizes"), error: text("update-error") };
)";

class UpdateCard : public SignedUpdateTest {
 protected:
  // Half the package, then a pause until the test has seen the progress.
  void SetUp() override { prepare(TESSIL_TEST_APP_PATH, "Faster maps", testing::Route::Mode::Hold); }

  DesktopProcess::Options options() { return {program, true, {}, true, update_env()}; }

  static json card(DesktopProcess& app) { return page_eval(app, "main", kReadCard); }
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
