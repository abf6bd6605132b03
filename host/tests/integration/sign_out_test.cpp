#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "integration/desktop_harness.hpp"
#include "integration/local_service.hpp"

namespace tessil::integration {
namespace {

#ifdef TESSIL_TEST_APP_PATH

// How many of the six session values the page's local storage holds.
constexpr const char* kStoredSessionKeys =
    "['account', 'user', 'accessToken', 'refreshToken', 'accessTokenExpiry', 'refreshTokenExpiry']"
    ".filter((key) => localStorage.getItem(key) !== null).length";

std::set<std::string> labels(DesktopProcess& app) {
  std::set<std::string> out;
  for (const auto& window : app.windows()) out.insert(window["label"].get<std::string>());
  return out;
}

TEST(SignOut, FromAMapWindowLeavesOneMainWindowOnTheEntryPageAndNoSession) {
  LocalService service;
  DesktopProcess app({TESSIL_TEST_APP_PATH, true, {}, true,
                      service.page_env()});
  ASSERT_TRUE(DesktopProcess::wait_until(
      [&] { return page_eval(app, "main", "return location.pathname === '/desktop-entry' && document.querySelector('form') !== null") == true; },
      std::chrono::seconds(40)))
      << app.out();

  // A real sign-in through the page: the six session values, then the overview.
  json signed_in = app.eval("main", R"JS(
    const email = `host-${Date.now()}@example.test`, password = "a long password";
    const urls = window.__TESSIL_SERVICE_URLS__;
    const answer = await fetch(urls.webService + "/api/register", {
      method: "POST", headers: { "content-type": "application/json" },
      body: JSON.stringify({ name: "Host Test", email, password }),
    });
    if (!answer.ok) return "register answered " + answer.status;
    const form = document.querySelector("form");
    const set = (placeholder, value) => {
      const input = form.querySelector(`input[placeholder="${placeholder}"]`);
      Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(input, value);
      input.dispatchEvent(new Event("input", { bubbles: true }));
    };
    set("Email address", email);
    set("Password", password);
    form.querySelector("button[type=submit]").click();
    return "sent";
  )JS");
  ASSERT_EQ(signed_in, "sent");
  ASSERT_TRUE(DesktopProcess::wait_until([&] { return path_of(app, "main") == "/dashboard/overview"; })) << app.out();
  EXPECT_EQ(page_eval(app, "main", std::string("return ") + kStoredSessionKeys), 6);

  // A map window, opened the way the program opens the last map.
  ASSERT_EQ(app.request({{"op", "invoke"}, {"window", "main"}, {"cmd", "open_last_map"}, {"args", {{"mapId", "none"}, {"windowTitle", "Map"}}}})["ok"], true);
  // Its page counts once the map route's front end has drawn: before that the window may still
  // show its blank first document, whose storage is not the app's.
  std::string map_window;
  ASSERT_TRUE(DesktopProcess::wait_until([&] {
    for (const auto& label : labels(app)) {
      if (label == "main" || label == "splashscreen") continue;
      auto drawn = page_eval(app, label, "return location.pathname === '/map/none' && document.getElementById('root')?.childElementCount > 0");
      if (drawn == true) map_window = label;
    }
    return !map_window.empty();
  }, std::chrono::seconds(40))) << app.windows().dump();
  const auto out_before = app.out().size();

  // Signing out there: the guard finds no account and signs out through the program's sign-out.
  page_eval(app, map_window, "localStorage.removeItem('account'); location.reload(); return null");
  ASSERT_TRUE(DesktopProcess::wait_until([&] {
    auto now = labels(app);
    now.erase("splashscreen");
    return now == std::set<std::string>{"main"} && path_of(app, "main") == "/desktop-entry";
  }, std::chrono::seconds(40))) << app.windows().dump() << app.out();
  EXPECT_EQ(page_eval(app, "main", std::string("return ") + kStoredSessionKeys), 0);

  // The map window's sign-out replaced it with a new main window, whose guard signed out again;
  // each new window's start-up brought main forward.
  const std::string out = app.out().substr(out_before);
  const std::regex closing("🔄 Closing all windows except '([^']+)'");
  std::vector<std::string> callers;
  for (std::sregex_iterator it(out.begin(), out.end(), closing), end; it != end; ++it) callers.push_back((*it)[1]);
  EXPECT_EQ(callers, (std::vector<std::string>{map_window, "main"})) << out;
  EXPECT_NE(out.find("🔄 Replacing '" + map_window + "' with new main window"), std::string::npos) << out;
  for (const auto& window : app.windows()) {
    if (window["label"] == "main") {
      EXPECT_EQ(window["visible"], true);
    }
  }
}

#endif

}  // namespace
}  // namespace tessil::integration
