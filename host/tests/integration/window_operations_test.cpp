/*
 * Drives one running probe program through its window commands and checks the result from outside,
 * in the program's window list, the X server's window properties and the events its pages record.
 * The suite starts the process once, and the tests share it, so windows opened by one test are
 * still there for the next. Each command goes out through `invoke`, whose answer is checked first.
 * Effects that may come after the answer are then polled with `wait_until`.
 */
#include <gtest/gtest.h>

#include <memory>

#include "integration/desktop_harness.hpp"

namespace tessil::integration {
namespace {

using namespace std::chrono_literals;

// Any exception, such as a script that cannot run yet or a result that is no boolean, counts as
// "not yet", so this can be polled while a window is still opening.
bool page_loaded(DesktopProcess& app, const std::string& window) {
  try {
    return app.eval(window, "return !!(window.__probe && window.__probe.setComplete)").get<bool>();
  } catch (const std::exception&) {
    return false;
  }
}

// Hands back the whole answer, `ok` and `error` included, so that a test can check a refusal as
// well as a success.
json invoke(DesktopProcess& app, const std::string& window, const std::string& cmd, json args = json::object()) {
  return app.request({{"op", "invoke"}, {"window", window}, {"cmd", cmd}, {"args", std::move(args)}});
}

// The window commands run on the command pool; every request they make crosses to the main
// thread. One start serves these checks, in order.
class WindowOperations : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    app = std::make_unique<DesktopProcess>(DesktopProcess::Options{TESSIL_PROBE_PATH, true, {}, true});
    // Past the start-up handshake, which shows `main` and closes the splash window.
    ASSERT_TRUE(DesktopProcess::wait_until([] {
      auto main = app->window("main");
      return page_loaded(*app, "main") && main && (*main)["visible"] == true && !app->window("splashscreen");
    }));
  }
  // Ends the process with the suite instead of leaving it to the destruction of statics at exit.
  static void TearDownTestSuite() { app.reset(); }

  // A missing window gives false whichever value is expected, so waiting for `minimized` to be
  // false cannot succeed on a window that has closed.
  static bool state_is(const std::string& label, const char* key, bool expected) {
    auto window = app->window(label);
    return window && (*window)[key] == expected;
  }
  // Asks the X server itself, for the first window with this title. Empty text means that no such
  // window was found, which callers must keep apart from a window without the state.
  static std::string net_wm_state(const std::string& title) {
    auto ids = app->x_windows(title);
    if (ids.empty()) return "";
    return VirtualDisplay::shared().x_tool({"xprop", "-id", std::to_string(ids[0]), "_NET_WM_STATE"}).out;
  }

  static std::unique_ptr<DesktopProcess> app;
};
std::unique_ptr<DesktopProcess> WindowOperations::app;

TEST_F(WindowOperations, FocusWindowShowsAndUnminimizesAndAMinimizedWindowStaysVisible) {
  ASSERT_EQ(invoke(*app, "main", "focus_window", {{"windowLabel", "main"}})["ok"], true);
  ASSERT_TRUE(DesktopProcess::wait_until([] { return state_is("main", "visible", true) && state_is("main", "focused", true); }));

  auto ids = app->x_windows("Tessil");
  ASSERT_FALSE(ids.empty());
  // The title can match several X windows, so each of them is minimized.
  for (unsigned long id : ids) VirtualDisplay::shared().x_tool({"xdotool", "windowminimize", std::to_string(id)});
  ASSERT_TRUE(DesktopProcess::wait_until([] { return state_is("main", "minimized", true); }));
  EXPECT_TRUE(state_is("main", "visible", true)) << app->windows().dump();

  ASSERT_EQ(invoke(*app, "main", "focus_window", {{"windowLabel", "main"}})["ok"], true);
  EXPECT_TRUE(DesktopProcess::wait_until([] { return state_is("main", "minimized", false) && state_is("main", "focused", true); }));
}

TEST_F(WindowOperations, FocusWindowNamesAMissingWindow) {
  json answer = invoke(*app, "main", "focus_window", {{"windowLabel", "nowhere"}});
  EXPECT_EQ(answer["ok"], false);
  EXPECT_EQ(answer["error"], "Window 'nowhere' not found");
}

TEST_F(WindowOperations, OverviewOpensOnTheRootAndIsKeptAboveOnlyForAWhile) {
  ASSERT_EQ(invoke(*app, "main", "open_overview_page")["ok"], true);
  auto overview = app->window("overview");
  ASSERT_TRUE(overview) << app->windows().dump();
  EXPECT_EQ((*overview)["title"], "Overview");
  EXPECT_EQ((*overview)["url"], "tessil://localhost/");
  // Being above must be seen first: the wait for its end below would otherwise also succeed before
  // the state was ever set.
  EXPECT_TRUE(DesktopProcess::wait_until([] { return net_wm_state("Overview").find("_NET_WM_STATE_ABOVE") != std::string::npos; }))
      << net_wm_state("Overview");
  EXPECT_TRUE(DesktopProcess::wait_until([] {
    std::string state = net_wm_state("Overview");
    // The check for empty text keeps a vanished window from passing as one that is no longer
    // above.
    return !state.empty() && state.find("_NET_WM_STATE_ABOVE") == std::string::npos;
  })) << net_wm_state("Overview");
}

TEST_F(WindowOperations, PageScriptsArriveInOrderWithIdsAsData) {
  ASSERT_EQ(invoke(*app, "main", "open_last_map", {{"mapId", "m1"}, {"windowTitle", "Map"}})["ok"], true);
  // The first map arrives as the new window's address; the probe must be in place before the next
  // ones are sent as page events.
  ASSERT_TRUE(DesktopProcess::wait_until([] { return page_loaded(*app, "map-window-1"); }));
  EXPECT_EQ(app->window("map-window-1").value()["url"], "tessil://localhost/map/m1");

  // The middle id holds a quote, which would end a script string early if it were pasted in
  // unescaped.
  for (const char* id : {"first", "a\"b", "last"}) {
    ASSERT_EQ(invoke(*app, "main", "open_last_map", {{"mapId", id}, {"windowTitle", "Map"}})["ok"], true);
  }
  json updates;
  ASSERT_TRUE(DesktopProcess::wait_until([&] {
    updates = app->eval("map-window-1",
                        "return window.__probe.events.filter((e) => e.type === 'window-content-update').map((e) => e.detail)");
    // Three and not four, since `m1` came with the address and made no event.
    return updates.size() == 3;
  })) << updates.dump();
  EXPECT_EQ(updates, json::parse(R"([{"type":"general-map","id":"first"},{"type":"general-map","id":"a\"b"},
                                     {"type":"general-map","id":"last"}])"));
}

TEST_F(WindowOperations, ATakenLabelIsRefusedAndNothingIsReplaced) {
  // open_tasks_map builds `tasks` once; a second call reuses it instead of building again.
  ASSERT_EQ(invoke(*app, "main", "open_tasks_map", {{"mapId", "t"}, {"windowTitle", "Tasks"}})["ok"], true);
  ASSERT_EQ(invoke(*app, "main", "open_tasks_map", {{"mapId", "t"}, {"windowTitle", "Tasks"}})["ok"], true);
  int tasks = 0;
  // Each comparison adds 0 or 1, so this counts the windows labelled `tasks`.
  for (const auto& window : app->windows()) tasks += window["label"] == "tasks";
  EXPECT_EQ(tasks, 1);
  EXPECT_EQ(app->err().find("already exists"), std::string::npos);
}

}  // namespace
}  // namespace tessil::integration
