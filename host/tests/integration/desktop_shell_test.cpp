/*
 * Starts the probe binary for real and checks its start-up, script bridge, window handling,
 * closing and stored data from the outside. Scripts run in its pages through the test driver,
 * commands enter through the page object or the driver, and effects are read back from the
 * driver's window list, X tools and the program's output. The StartedProbe tests share one
 * process, so windows and opened URLs left by one test are seen by the next. Tests that close
 * windows or restart use a process of their own. Nearly all begin by polling until the pages have
 * loaded or the splash is gone.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "integration/desktop_harness.hpp"
#include "platform/gtk/page/page_object.hpp"

namespace tessil::integration {
namespace {

using namespace std::chrono_literals;

// The values follow the order of Options: binary, with_display, folders, driver. Empty folders
// mean a fresh set that the process removes itself.
DesktopProcess::Options probe(std::filesystem::path folders = {}) { return {TESSIL_PROBE_PATH, true, std::move(folders), true}; }

// A page's probe state once its load event has run.
bool probe_loaded(DesktopProcess& app, const std::string& window) {
  // eval throws while the window is missing or its page cannot answer yet. Here that means "not
  // yet", which lets wait_until poll this function.
  try {
    return app.eval(window, "return !!(window.__probe && window.__probe.setComplete)").get<bool>();
  } catch (const std::exception&) {
    return false;
  }
}

// Start-up has handed over from the splash window to `main`.
bool handed_over(DesktopProcess& app) {
  // All three must hold: main exists, it is visible, and the splash window is gone. The first test
  // also guards the access to main's fields.
  auto main = app.window("main");
  return main && (*main)["visible"] == true && !app.window("splashscreen");
}

// Uses request, not value, so a rejected command comes back as an answer with "ok" false and its
// error text instead of an exception.
json invoke(DesktopProcess& app, const std::string& window, const std::string& cmd, json args = json::object()) {
  return app.request({{"op", "invoke"}, {"window", window}, {"cmd", cmd}, {"args", std::move(args)}});
}

TEST(DesktopStart, ShowsTheSplashThenHandsOverToMain) {
  DesktopProcess app(probe());
  // Both windows exist together only until the hand-over, so the two snapshots are taken as soon
  // as the list shows them.
  ASSERT_TRUE(DesktopProcess::wait_until([&] { return app.windows().size() == 2; }));
  auto splash = app.window("splashscreen");
  auto main = app.window("main");
  ASSERT_TRUE(splash && main) << app.windows().dump();
  EXPECT_EQ((*splash)["title"], "Tessil");
  EXPECT_EQ((*splash)["url"], "tessil://localhost/splash.html");
  EXPECT_EQ((*splash)["visible"], true);
  EXPECT_EQ((*splash)["maximized"], true);
  EXPECT_EQ((*splash)["resizable"], false);
  EXPECT_EQ((*main)["title"], "Tessil");
  EXPECT_EQ((*main)["url"], "tessil://localhost/index.html");
  // main already exists behind the splash, but hidden; handed_over later waits for this to turn
  // true.
  EXPECT_EQ((*main)["visible"], false);
  EXPECT_EQ((*main)["maximized"], true);
  EXPECT_EQ((*main)["resizable"], true);
  // Both windows carry this title, and x_windows also finds unmapped ones, so the hidden main is
  // covered too.
  for (unsigned long id : app.x_windows("Tessil")) {
    auto icon = VirtualDisplay::shared().x_tool({"xprop", "-id", std::to_string(id), "_NET_WM_ICON"});
    EXPECT_NE(icon.out.find("Icon (32 x 32)"), std::string::npos) << icon.out.substr(0, 80);
  }

  // The handshake: the pages report their start, the host its own after two seconds.
  ASSERT_TRUE(DesktopProcess::wait_until([&] { return handed_over(app); })) << app.windows().dump();
  std::string out = app.out();
  // rfind with position 0 can match only at the very start, so this is a "starts with" test.
  EXPECT_EQ(out.rfind("Application starting...\nRunning application...\n", 0), 0u) << out;
  // The set-up's own thread may print between the two lines.
  auto setup = out.find("Builder setup starting...\n");
  EXPECT_NE(setup, std::string::npos) << out;
  // Searching from the first line's position checks the order while allowing other output in
  // between.
  EXPECT_NE(out.find("Builder setup complete\n", setup), std::string::npos) << out;
  // Autostart is enabled at the end of the desktop features' set-up, which may finish after
  // the hand-over.
  auto entry = app.folders() / "config" / "autostart" / "tessil.desktop";
  EXPECT_TRUE(DesktopProcess::wait_until([&] { return std::filesystem::exists(entry); })) << app.out();
}

// One start of the probe, past the handshake, serves the checks that leave it as it was.
class StartedProbe : public testing::Test {
 protected:
  // googletest runs this once per test suite. RawMessages inherits it and is a suite of its own,
  // so it gets its own process.
  static void SetUpTestSuite() {
    app = std::make_unique<DesktopProcess>(probe());
    // Both conditions are needed: the page's script has to be ready for eval, and the splash has
    // to be gone before tests count or look up windows.
    ASSERT_TRUE(DesktopProcess::wait_until([] { return probe_loaded(*app, "main") && handed_over(*app); }));
  }
  static void TearDownTestSuite() { app.reset(); }
  // Static because googletest creates a new fixture object for each test, while the process has to
  // last for the suite.
  static std::unique_ptr<DesktopProcess> app;
};
std::unique_ptr<DesktopProcess> StartedProbe::app;

TEST_F(StartedProbe, PageObjectCarriesTheWindowLabel) {
  EXPECT_EQ(app->eval("main", "return window.__TESSIL_INTERNALS__.label"), "main");
  // The overview stays open for the rest of the suite, so later tests compare window counts with a
  // count of their own.
  EXPECT_EQ(invoke(*app, "main", "open_overview_page")["ok"], true);
  ASSERT_TRUE(DesktopProcess::wait_until([] { return probe_loaded(*app, "overview"); }));
  EXPECT_EQ(app->eval("overview", "return window.__TESSIL_INTERNALS__.label"), "overview");
}

TEST_F(StartedProbe, PageScriptsCannotReplaceThePageObject) {
  // Tries assignment, redefinition, deletion and a change to a member. Each has its own try block,
  // because a refused change may throw or be ignored, and the later attempts must run either way.
  json result = app->eval("main", R"JS(
    const before = window.__TESSIL_INTERNALS__;
    try { window.__TESSIL_INTERNALS__ = {}; } catch (e) {}
    try { Object.defineProperty(window, "__TESSIL_INTERNALS__", { value: {} }); } catch (e) {}
    try { delete window.__TESSIL_INTERNALS__; } catch (e) {}
    try { before.invoke = () => 1; } catch (e) {}
    return { same: window.__TESSIL_INTERNALS__ === before, frozen: Object.isFrozen(before),
             invoke: typeof before.invoke, others: Object.keys(window).filter((k) => /tessil|ipc|internals/i.test(k)) };
  )JS");
  EXPECT_EQ(result["same"], true);
  EXPECT_EQ(result["frozen"], true);
  EXPECT_EQ(result["invoke"], "function");
  // Object.keys lists enumerable names only. The page object's own name matches the pattern, so an
  // empty list also shows that it is not enumerable.
  EXPECT_EQ(result["others"], json::array());
}

TEST_F(StartedProbe, AnswersReachThePageAsValuesAndRejectionsAsPlainText) {
  EXPECT_EQ(app->eval("main", "return window.__probe.setComplete"), json({{"ok", true}, {"value", nullptr}}));
  // Both outcomes become plain objects, so one rejection does not end Promise.all and the results
  // keep the order of the calls. The type is recorded to tell a text from an Error object.
  json result = app->eval("main", R"JS(
    const call = (cmd, args) => window.__TESSIL_INTERNALS__.invoke(cmd, args)
      .then((value) => ({ value }), (error) => ({ type: typeof error, error }));
    return await Promise.all([
      call("Set_complete", {}),
      call("set_complete", {}),
      call("plugin:notification|notify", {}),
      call("plugin:fs|read_file", {}),
      call("set_complete", "not an object"),
    ]);
  )JS");
  // Command names are case-sensitive: "Set_complete" is unknown, while "set_complete" is found and
  // fails on its missing argument.
  EXPECT_EQ(result[0], json({{"type", "string"}, {"error", "Command Set_complete not found"}}));
  EXPECT_EQ(result[1]["type"], "string");
  EXPECT_NE(result[1]["error"].get<std::string>().find("`task`"), std::string::npos) << result[1];
  // The two plugin commands fail differently: this one is refused by the access list, the next is
  // not known at all.
  EXPECT_EQ(result[2]["error"], "Command plugin:notification|notify not allowed by ACL");
  EXPECT_EQ(result[3]["error"], "Command plugin:fs|read_file not found");
  // Arguments that are not an object end in the same complaint about `task` as an empty object.
  EXPECT_NE(result[4]["error"].get<std::string>().find("`task`"), std::string::npos) << result[4];
}

// Answers are made where WebKit reads them; made anywhere else, a run of larger answers (the
// shortcut record written and read back, as the settings do) used to corrupt the program's heap
// and end it, the driver's connection with it.
TEST_F(StartedProbe, ManyLargeAnswersReachThePageAndTheProgramGoesOn) {
  std::ifstream file(std::string(TESSIL_TEST_FIXTURES) + "/default_shortcuts.json");
  const std::string record = json::parse(file).dump();
  // The record's JSON text is also a valid script literal, so it is pasted in as one. Comparing
  // the serialised forms means a round counts only when both the values and the order of keys come
  // back unchanged.
  json result = app->eval("main", "const record = " + record + ";" + R"JS(
    const host = window.__TESSIL_INTERNALS__;
    await host.invoke("initialize_storage", {});
    const expected = JSON.stringify(record);
    let same = 0;
    for (let i = 0; i < 300; i++) {
      await host.invoke("storage_set", { key: "large_answers", value: record, subdir: "shortcuts" });
      const back = await host.invoke("storage_get_json", { key: "large_answers", subdir: "shortcuts" });
      if (JSON.stringify(back) === expected) same++;
    }
    return same;
  )JS");
  EXPECT_EQ(result, 300);
  // No exit code means the process is still running. The next line needs a live connection, as
  // windows() throws once the socket has closed.
  EXPECT_FALSE(app->wait_exit(0ms)) << app->err();
  EXPECT_NO_THROW(app->windows());
}

TEST_F(StartedProbe, SetTitleRenamesTheCallingWindowForTheWindowManager) {
  json answer = app->eval("main", "return await window.__TESSIL_INTERNALS__.invoke('plugin:window|set_title', { value: 'Renamed map' })");
  EXPECT_EQ(answer, nullptr);
  // The new title reaches the window manager some time after the command's answer, so it is
  // polled.
  EXPECT_TRUE(DesktopProcess::wait_until([] {
    return VirtualDisplay::shared().x_tool({"wmctrl", "-l"}).out.find("Renamed map") != std::string::npos;
  }));
  // Puts the title back, since other tests on this process expect main to be called "Tessil".
  EXPECT_EQ(app->eval("main", "return await window.__TESSIL_INTERNALS__.invoke('plugin:window|set_title', { value: 'Tessil' })"), nullptr);
}

TEST_F(StartedProbe, DriverInvokeGoesThroughTheSameBridge) {
  // The error text must equal the one a page gets for the same name.
  json answer = invoke(*app, "main", "Set_complete");
  EXPECT_EQ(answer["ok"], false);
  EXPECT_EQ(answer["error"], "Command Set_complete not found");
}

TEST_F(StartedProbe, AppSchemeFramesGetNeitherTheObjectNorTheChannel) {
  // Waits up to 100 times 50 ms, five seconds, for the frame's script to leave its findings. They
  // are picked up before the frame is removed; the page can read them because the frame shares its
  // origin.
  json frame = app->eval("main", R"JS(
    const frame = document.createElement("iframe");
    frame.src = "/frame.html";
    document.body.appendChild(frame);
    for (let i = 0; i < 100 && !(frame.contentWindow.__frame && frame.contentWindow.__frame.answer); i++) {
      await new Promise((r) => setTimeout(r, 50));
    }
    const seen = frame.contentWindow.__frame;
    frame.remove();
    return seen;
  )JS");
  EXPECT_EQ(frame, json({{"hasHost", false}, {"hasChannel", false}, {"answer", "no channel"}}));
}

TEST_F(StartedProbe, PageScriptLearnsNoTokenFromTheBridge) {
  // The driver hands out the real token, so the test can search for its exact text in what the
  // page saw. The hooks are removed in a finally block, because later tests use the same page.
  const std::string token = app->value({{"op", "token"}, {"window", "main"}}).get<std::string>();
  ASSERT_EQ(token.size(), 64u);
  // The page hooks what it can: every object the page object serialises, and the events that
  // carry its commands and their answers.
  json seen = app->eval("main", R"JS(
    const seen = [];
    const record = (event) => seen.push(String(event.detail));
    document.addEventListener("tessil-bridge-request", record, true);
    document.addEventListener("tessil-bridge-answer", record, true);
    Object.prototype.toJSON = function () {
      for (const key of Object.keys(this)) seen.push(key + "=" + String(this[key]));
      return this;
    };
    let answer;
    try {
      answer = await window.__TESSIL_INTERNALS__.invoke("plugin:window|set_title", { value: "Tessil" });
    } finally {
      delete Object.prototype.toJSON;
      document.removeEventListener("tessil-bridge-request", record, true);
      document.removeEventListener("tessil-bridge-answer", record, true);
    }
    const channel = !!(window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.tessilIpc);
    return { answer, channel, seen };
  )JS");
  EXPECT_EQ(seen["answer"], nullptr);
  EXPECT_EQ(seen["channel"], false);
  // Shows that the hooks did fire and saw the command. Without this, finding no token would prove
  // nothing.
  EXPECT_NE(seen["seen"].dump().find("cmd=plugin:window|set_title"), std::string::npos) << seen.dump();
  EXPECT_EQ(seen["seen"].dump().find(token), std::string::npos) << seen.dump();
  // Not even a field of that name may have passed through the hooks.
  EXPECT_EQ(seen["seen"].dump().find("token"), std::string::npos) << seen.dump();
}

TEST_F(StartedProbe, CrossOriginFramesGivenTheTokenCannotRunCommands) {
  const std::string token = app->value({{"op", "token"}, {"window", "main"}}).get<std::string>();
  // A sandboxed frame has an origin of its own, as a remote preview does.
  json tries = app->eval("main", "const token = " + json(token).dump() + ";" + R"JS(
    const frame = document.createElement("iframe");
    frame.sandbox = "allow-scripts";
    frame.src = "/foreign_frame.html";
    const next = () => Promise.race([
      new Promise((resolve) => addEventListener("message", (e) => resolve(e.data), { once: true })),
      new Promise((resolve) => setTimeout(() => resolve("no answer"), 5000)),
    ]);
    const ready = next();
    document.body.appendChild(frame);
    let tries = await ready;
    if (tries === "ready") {
      const answered = next();
      frame.contentWindow.postMessage(token, "*");
      tries = await answered;
    }
    frame.remove();
    return tries;
  )JS");
  // Each listener is set up before the step that triggers its message, so no reply is missed. A
  // frame that stays silent for five seconds yields "no answer", which fails this comparison.
  EXPECT_EQ(tries, json({{"channel", "none"}, {"pageObject", "SecurityError"}, {"events", "SecurityError"}}));
  // Whatever reached the host would have renamed the window by now.
  EXPECT_EQ((*app->window("main"))["title"], "Tessil");
}

// Messages posted straight to the channel, as a page that bypasses the page object would.
class RawMessages : public StartedProbe, public testing::WithParamInterface<std::pair<const char*, const char*>> {};

// `expression` is script source, not the message itself: it is evaluated in the page to produce
// what gets posted. A refusal still comes back as JSON text with "ok" and "error", so the reply
// can be parsed.
TEST_P(RawMessages, AreRefusedWithAWarningAndRunNothing) {
  auto [name, expression] = GetParam();
  // Only the bridge's own script world can reach the channel.
  json answer = app->eval("main", std::string("const text = ") + expression + R"JS(;
    const reply = await window.webkit.messageHandlers.tessilIpc.postMessage(text);
    return JSON.parse(reply);
  )JS", std::string(gtk::kBridgeWorld));
  EXPECT_EQ(answer["ok"], false) << name;
  // Only the prefix is compared, so a case does not show which rule refused it; the name in the
  // failure text tells the cases apart.
  EXPECT_EQ(answer["error"].get<std::string>().rfind("message refused: ", 0), 0u) << name << answer.dump();
}

// The wrong token has the full 64 characters, so its length does not give it away. "not text"
// posts an object instead of a string. "too deep" nests 129 arrays. "too large" has 16,777,216
// characters of padding, and the JSON around them takes it past 16 MiB.
INSTANTIATE_TEST_SUITE_P(
    Bridge, RawMessages,
    testing::Values(std::pair{"no token", R"(JSON.stringify({ cmd: "storage_get_json", args: { key: "x" } }))"},
                    std::pair{"wrong token", R"(JSON.stringify({ cmd: "set_complete", args: {}, token: "0".repeat(64) }))"},
                    std::pair{"not JSON", R"("{cmd:")"},
                    std::pair{"not an object", R"("[1, 2]")"},
                    std::pair{"not text", R"({ cmd: "set_complete" })"},
                    std::pair{"too deep", R"("[".repeat(129) + "]".repeat(129))"},
                    std::pair{"too large", R"(JSON.stringify({ cmd: "x", pad: "a".repeat(16 * 1024 * 1024) }))"}),
    [](const auto& info) {
      // googletest allows only letters, digits and underscores in these names, so "no token"
      // becomes "no_token".
      std::string name = info.param.first;
      for (char& c : name) c = c == ' ' ? '_' : c;
      return name;
    });

TEST_F(StartedProbe, PagesStayOnTheAppAndOpenNothingThemselves) {
  // Earlier tests may have left windows open, so only a change in the number counts.
  auto windows_before = app->windows().size();
  // The pause gives the navigation time to happen if it were going to; the address is read only
  // after that.
  json result = app->eval("main", R"JS(
    location.href = "https://example.test/";
    await new Promise((r) => setTimeout(r, 300));
    window.open("https://example.test/x");
    window.open("file:///etc/passwd");
    return { href: location.href, permission: await Notification.requestPermission() };
  )JS");
  EXPECT_EQ(result["href"], "tessil://localhost/index.html");
  EXPECT_EQ(result["permission"], "denied");
  // The web address passed to window.open is handed on, while the file address and the attempted
  // navigation are not. The exact comparison needs this to be the first test in the process that
  // opens a URL.
  EXPECT_EQ(app->value({{"op", "opened_urls"}}), json::array({"https://example.test/x"}));
  EXPECT_EQ(app->windows().size(), windows_before);
}

TEST_F(StartedProbe, PagesOpenDashboardRoutesInNewAppWindowsOnly) {
  // The list may already hold an address from another test, so it is compared with itself at the
  // end.
  const json urls_before = app->value({{"op", "opened_urls"}});
  json opened = app->eval("main", R"JS(
    window.open("/dashboard/folder/f1", "_blank", "noopener,noreferrer");
    window.open("/map/x", "_blank", "noopener,noreferrer");
    return true;
  )JS");
  ASSERT_EQ(opened, true);
  // Waiting for the first window before asking for the second fixes which one gets which number.
  // The same route opened twice makes two windows; the first is not reused.
  ASSERT_TRUE(DesktopProcess::wait_until([&] { return app->window("dashboard-1").has_value(); })) << app->windows().dump();
  app->eval("main", R"JS(window.open("/dashboard/folder/f1", "_blank", "noopener,noreferrer"); return true;)JS");
  ASSERT_TRUE(DesktopProcess::wait_until([&] { return app->window("dashboard-2").has_value(); })) << app->windows().dump();
  auto first = app->window("dashboard-1");
  EXPECT_EQ((*first)["title"], "Tessil");
  // The asset server answers an unknown path with the probe's page; the window keeps the route.
  EXPECT_TRUE(DesktopProcess::wait_until([&] {
    auto shown = app->window("dashboard-1");
    return shown && (*shown)["url"] == "tessil://localhost/dashboard/folder/f1";
  })) << app->windows().dump();
  // "/map/x" made no window and went to no browser.
  std::vector<std::string> dashboards;
  for (const auto& window : app->windows()) {
    // Labels starting with "map" are collected too, so a window made for "/map/x" would show up as
    // an extra entry.
    auto label = window["label"].get<std::string>();
    if (label.starts_with("dashboard-") || label.starts_with("map")) dashboards.push_back(label);
  }
  // Sorted so that the comparison does not depend on the order in which the driver lists windows.
  std::sort(dashboards.begin(), dashboards.end());
  EXPECT_EQ(dashboards, (std::vector<std::string>{"dashboard-1", "dashboard-2"}));
  EXPECT_EQ(app->value({{"op", "opened_urls"}}), urls_before);
}

TEST(DesktopStart, WithoutADisplayFailsWithOneLineAndCode1) {
  DesktopProcess app({TESSIL_PROBE_PATH, /*with_display=*/false, {}, true});
  // The harness makes no driver connection without a display, so the early exit is seen here and
  // not as an exception from the constructor. A timeout gives no value and fails the comparison.
  EXPECT_EQ(app.wait_exit(), 1);
  auto lines = app.err_lines();
  ASSERT_EQ(lines.size(), 1u) << app.err();
  EXPECT_EQ(lines[0].rfind("❌ Application failed to run: ", 0), 0u) << lines[0];
}

TEST(DesktopStart, ASecondStartBringsTheFirstForwardAndEnds) {
  DesktopProcess first(probe());
  ASSERT_TRUE(DesktopProcess::wait_until([&] { return handed_over(first); }));
  // Shares the first run's folders, including its runtime folder. With the driver off it neither
  // removes nor takes over the first run's socket, so `first` can still be questioned afterwards.
  DesktopProcess second({TESSIL_PROBE_PATH, true, first.folders(), /*driver=*/false});
  EXPECT_EQ(second.wait_exit(), 0);
  EXPECT_TRUE(DesktopProcess::wait_until([&] {
    return first.out().find("🔄 Single instance detected, focusing existing window") != std::string::npos;
  }));
  EXPECT_EQ(first.windows().size(), 1u);
  EXPECT_TRUE(DesktopProcess::wait_until([&] {
    auto main = first.window("main");
    return main && (*main)["visible"] == true && (*main)["focused"] == true;
  })) << first.windows().dump();
}

TEST(DesktopBuild, ReleaseProgramHasNoTestDriver) {
  std::ifstream in(TESSIL_RELEASE_PATH, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that cannot be read gives no bytes, and both searches below would then pass without
  // having checked anything.
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.find("TESSIL_TEST_DRIVER_SOCKET"), std::string::npos);
  EXPECT_EQ(bytes.find("TESSIL_TEST_SERVICE_URLS"), std::string::npos);
}

// Opens the overview beside main and returns the overview's X window.
unsigned long open_overview(DesktopProcess& app) {
  // These are EXPECT checks because googletest's ASSERT macros work only in functions returning
  // void. A failure is passed on as window 0, which callers must test for.
  EXPECT_TRUE(DesktopProcess::wait_until([&] { return probe_loaded(app, "main") && handed_over(app); }));
  EXPECT_EQ(invoke(app, "main", "open_overview_page")["ok"], true);
  EXPECT_TRUE(DesktopProcess::wait_until([&] { return probe_loaded(app, "overview"); }));
  auto ids = app.x_windows("Overview");
  EXPECT_EQ(ids.size(), 1u);
  return ids.empty() ? 0 : ids[0];
}

TEST(DesktopClose, BeforeUnloadRunsAndTheLastWindowEndsTheProcess) {
  DesktopProcess app(probe());
  unsigned long overview = open_overview(app);
  ASSERT_NE(overview, 0u);
  // The client's close request, as the window manager's close button sends it.
  VirtualDisplay::shared().request_close(overview);
  // Both pages share one origin and so one localStorage: the key left by the closing overview can
  // be read from main after the overview's page is gone.
  EXPECT_TRUE(DesktopProcess::wait_until([&] {
    return app.eval("main", "return localStorage.getItem('probe-closed-overview') !== null") == true;
  }, 5s));
  EXPECT_FALSE(app.window("overview"));
  auto main = app.x_windows("Tessil");
  ASSERT_EQ(main.size(), 1u);
  // main is now the last window, so closing it has to end the process, with code 0.
  VirtualDisplay::shared().request_close(main[0]);
  EXPECT_EQ(app.wait_exit(), 0);
}

TEST(DesktopClose, CloseAllFromTheOverviewLeavesOnlyANewMain) {
  DesktopProcess app(probe());
  unsigned long overview = open_overview(app);
  ASSERT_NE(overview, 0u);
  ASSERT_EQ(invoke(app, "main", "open_last_map", {{"mapId", "m1"}, {"windowTitle", "Map"}})["ok"], true);
  ASSERT_TRUE(DesktopProcess::wait_until([&] { return probe_loaded(app, "map-window-1"); }));
  auto old_main = app.x_windows("Tessil");
  ASSERT_EQ(old_main.size(), 1u);
  // Marks the old page. The new window has the same label, so the missing mark is what shows that
  // main was made anew and not kept.
  app.eval("main", "window.__oldMain = true; return null");

  // Sent by the overview's own page: the command learns its caller from the bridge. The page
  // goes away with its window, so its answer is not awaited.
  app.eval("overview", "window.__TESSIL_INTERNALS__.invoke('close_all_windows_except_current', {}); return null");
  json labels;
  ASSERT_TRUE(DesktopProcess::wait_until([&] {
    // Rebuilt on each poll, so a failure prints the last list seen and not a mixture of several.
    labels = json::array();
    for (const auto& window : app.windows()) labels.push_back(window["label"]);
    return labels == json::array({"main"}) && probe_loaded(app, "main");
  })) << labels.dump();
  EXPECT_EQ(app.eval("main", "return window.__oldMain === true"), false);
  // The X windows are checked separately from the labels, and polled, since they may disappear
  // later. A new X id confirms that main is a different window.
  EXPECT_TRUE(DesktopProcess::wait_until([&] {
    auto now = app.x_windows("Tessil");
    return now.size() == 1 && now[0] != old_main[0] && app.x_windows("Overview").empty() && app.x_windows("Map").empty();
  }));
  EXPECT_NE(app.out().find("🔄 Closing all windows except 'overview'"), std::string::npos) << app.out();
  EXPECT_EQ(app.window("main").value()["visible"], true);
}

TEST(DesktopClose, APageThatHoldsOnIsClosedAnyway) {
  DesktopProcess app(probe());
  unsigned long overview = open_overview(app);
  ASSERT_NE(overview, 0u);
  // A before-unload handler that never returns keeps the page from letting go.
  app.eval("overview", "window.addEventListener('beforeunload', () => { for (;;) {} }); return null");
  VirtualDisplay::shared().request_close(overview);
  // The label goes at once; the window itself no later than the deadline.
  EXPECT_FALSE(app.window("overview"));
  // With the handler looping for good, the window can only go because the host stops waiting for
  // the page.
  EXPECT_TRUE(DesktopProcess::wait_until([&] { return app.x_windows("Overview").empty(); }, 15s));
  EXPECT_TRUE(app.window("main"));
}

TEST(DesktopData, PersistsAcrossRestartsInAPrivateFolder) {
  // Made by the test, so neither process owns the folders: the first leaves them for the second,
  // and the test removes them at the end.
  std::filesystem::path folders = make_run_folders();
  {
    DesktopProcess first(probe(folders));
    ASSERT_TRUE(DesktopProcess::wait_until([&] { return probe_loaded(first, "main"); }));
    // Resolves on the transaction's completion, not on the put's success, so the record is
    // committed before the test goes on to close the window.
    first.eval("main", R"JS(
      localStorage.setItem("kept", "yes");
      await new Promise((resolve, reject) => {
        const open = indexedDB.open("probe", 1);
        open.onupgradeneeded = () => open.result.createObjectStore("things");
        open.onsuccess = () => {
          const tx = open.result.transaction("things", "readwrite");
          tx.objectStore("things").put({ n: 42 }, "answer");
          tx.oncomplete = () => { open.result.close(); resolve(); };
          tx.onerror = () => reject(tx.error);
        };
        open.onerror = () => reject(open.error);
      });
    )JS");
    auto data = first.data_home() / "Tessil" / "WebView";
    struct stat info {};
    ASSERT_EQ(::stat(data.c_str(), &info), 0);
    // The mask keeps the nine permission bits: read, write and search for the owner, nothing for
    // anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // The splash has the same title, so closing by title waits until main is the only window of
    // that name.
    ASSERT_TRUE(DesktopProcess::wait_until([&] { return handed_over(first); }));
    for (unsigned long id : first.x_windows("Tessil")) VirtualDisplay::shared().request_close(id);
    // The first process must have ended by itself before the second starts on the same folders;
    // the destructor would otherwise stop it with a signal.
    ASSERT_EQ(first.wait_exit(), 0);
  }
  {
    DesktopProcess second(probe(folders));
    ASSERT_TRUE(DesktopProcess::wait_until([&] { return probe_loaded(second, "main"); }));
    json read = second.eval("main", R"JS(
      const record = await new Promise((resolve, reject) => {
        const open = indexedDB.open("probe", 1);
        open.onsuccess = () => {
          const get = open.result.transaction("things").objectStore("things").get("answer");
          get.onsuccess = () => resolve(get.result);
          get.onerror = () => reject(get.error);
        };
        open.onerror = () => reject(open.error);
      });
      return { local: localStorage.getItem("kept"), record };
    )JS");
    EXPECT_EQ(read["local"], "yes");
    EXPECT_EQ(read["record"], json({{"n", 42}}));
    // WebKit's usual folder under the home directory must not appear, which shows that the page
    // data went to the program's own folder.
    EXPECT_FALSE(std::filesystem::exists(second.home() / ".local" / "share" / "webkitgtk"));
  }
  std::filesystem::remove_all(folders);
}

}  // namespace
}  // namespace tessil::integration
