#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "integration/desktop_harness.hpp"

namespace tessil::integration {
namespace {

using namespace std::chrono_literals;

DesktopProcess::Options probe() { return {TESSIL_PROBE_PATH, true, {}}; }

// A page's probe state once its load event has run.
bool probe_loaded(DesktopProcess& app, const std::string& window) {
  try {
    return app.eval(window, "return !!(window.__probe && window.__probe.setComplete)").get<bool>();
  } catch (const std::exception&) {
    return false;
  }
}

// One start of the probe serves the checks that leave it as it was.
class StartedProbe : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    app = std::make_unique<DesktopProcess>(probe());
    ASSERT_TRUE(DesktopProcess::wait_until([] { return probe_loaded(*app, "main") && probe_loaded(*app, "splashscreen"); }));
  }
  static void TearDownTestSuite() { app.reset(); }
  static std::unique_ptr<DesktopProcess> app;
};
std::unique_ptr<DesktopProcess> StartedProbe::app;

TEST_F(StartedProbe, AnnouncesTheStartOnStandardOutput) {
  std::string out = app->out();
  EXPECT_EQ(out.rfind("Application starting...\nRunning application...\n", 0), 0u) << out;
}

TEST_F(StartedProbe, CreatesTheSplashAndTheHiddenMainWindow) {
  auto splash = app->window("splashscreen");
  auto main = app->window("main");
  ASSERT_TRUE(splash && main) << app->windows().dump();
  EXPECT_EQ((*splash)["title"], "Tessil");
  EXPECT_EQ((*splash)["url"], "tessil://localhost/splash.html");
  EXPECT_EQ((*splash)["visible"], true);
  EXPECT_EQ((*splash)["maximized"], true);
  EXPECT_EQ((*splash)["resizable"], false);
  EXPECT_EQ((*main)["title"], "Tessil");
  EXPECT_EQ((*main)["url"], "tessil://localhost/index.html");
  EXPECT_EQ((*main)["visible"], false);
  EXPECT_EQ((*main)["maximized"], true);
  EXPECT_EQ((*main)["resizable"], true);
  // splash.html is no page of its own: the window shows index.html's content.
  EXPECT_EQ(app->eval("splashscreen", "return document.getElementById('heading').textContent"), "Tessil probe");
}

TEST_F(StartedProbe, EveryWindowCarriesTheDefaultIcon) {
  auto ids = app->x_windows("Tessil");
  ASSERT_EQ(ids.size(), 2u);
  for (unsigned long id : ids) {
    auto icon = VirtualDisplay::shared().x_tool({"xprop", "-id", std::to_string(id), "_NET_WM_ICON"});
    EXPECT_NE(icon.out.find("Icon (32 x 32)"), std::string::npos) << icon.out.substr(0, 80);
  }
}

TEST_F(StartedProbe, PageObjectCarriesTheWindowLabel) {
  for (const char* label : {"splashscreen", "main"}) {
    EXPECT_EQ(app->eval(label, "return window.__TESSIL_INTERNALS__.label"), label);
  }
}

TEST_F(StartedProbe, PageScriptsCannotReplaceThePageObject) {
  json result = app->eval("main", R"JS(
    const before = window.__TESSIL_INTERNALS__;
    const attempts = [];
    try { window.__TESSIL_INTERNALS__ = {}; } catch (e) { attempts.push("assign threw"); }
    try { Object.defineProperty(window, "__TESSIL_INTERNALS__", { value: {} }); } catch (e) { attempts.push("define threw"); }
    try { delete window.__TESSIL_INTERNALS__; } catch (e) { attempts.push("delete threw"); }
    try { before.invoke = () => 1; } catch (e) { attempts.push("member threw"); }
    return { same: window.__TESSIL_INTERNALS__ === before, frozen: Object.isFrozen(before),
             invoke: typeof before.invoke, others: Object.keys(window).filter((k) => /tessil|__TAURI|ipc/i.test(k)) };
  )JS");
  EXPECT_EQ(result["same"], true);
  EXPECT_EQ(result["frozen"], true);
  EXPECT_EQ(result["invoke"], "function");
  EXPECT_EQ(result["others"], json::array());
}

TEST_F(StartedProbe, RejectionsReachThePageAsPlainText) {
  // The probe's own start call: no body for it in this build, so it is "not found".
  json start = app->eval("main", "return window.__probe.setComplete");
  EXPECT_EQ(start["type"], "string");
  json result = app->eval("main", R"JS(
    const tries = ["Set_complete", "plugin:fs|read_file", "plugin:notification|notify", "plugin:app|name"].map((cmd) =>
      window.__TESSIL_INTERNALS__.invoke(cmd, {}).then((v) => ({ value: v }), (e) => ({ type: typeof e, error: e })));
    return await Promise.all(tries);
  )JS");
  EXPECT_EQ(result[0]["type"], "string");
  EXPECT_EQ(result[0]["error"], "Command Set_complete not found");
  // Allowed by the permission table, but no such service here.
  EXPECT_EQ(result[1]["error"], "Command plugin:fs|read_file not found");
  EXPECT_EQ(result[2]["error"], "Command plugin:notification|notify not allowed by ACL");
  EXPECT_EQ(result[3]["value"], "Tessil");
}

TEST_F(StartedProbe, DriverInvokeGoesThroughTheSameBridge) {
  json answer = app->request({{"op", "invoke"}, {"window", "main"}, {"cmd", "Set_complete"}, {"args", json::object()}});
  EXPECT_EQ(answer["ok"], false);
  EXPECT_EQ(answer["error"], "Command Set_complete not found");
}

TEST_F(StartedProbe, AppSchemeFramesGetNoObjectAndTheirMessagesAreRefused) {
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
  EXPECT_EQ(frame["hasHost"], false);
  ASSERT_TRUE(frame["answer"].is_string()) << frame.dump();
  EXPECT_EQ(json::parse(frame["answer"].get<std::string>())["ok"], false);
  EXPECT_NE(app->err().find("⚠️ Refused a bridge message in window `main`: missing or wrong token"), std::string::npos);
}

// Messages posted straight to the channel, as a page that bypasses the page object would.
class RawMessages : public StartedProbe, public testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(RawMessages, AreRefusedWithAWarningAndRunNothing) {
  auto [name, expression] = GetParam();
  json answer = app->eval("main", std::string("const text = ") + expression + R"JS(;
    const reply = await window.webkit.messageHandlers.tessilIpc.postMessage(text);
    return JSON.parse(reply);
  )JS");
  EXPECT_EQ(answer["ok"], false) << name;
  EXPECT_EQ(answer["error"].get<std::string>().rfind("message refused: ", 0), 0u) << name << answer.dump();
}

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
      std::string name = info.param.first;
      for (char& c : name) c = c == ' ' ? '_' : c;
      return name;
    });

TEST_F(StartedProbe, PagesStayOnTheAppAndOpenNothingThemselves) {
  json result = app->eval("main", R"JS(
    location.href = "https://example.test/";
    await new Promise((r) => setTimeout(r, 300));
    window.open("https://example.test/x");
    window.open("file:///etc/passwd");
    return { href: location.href, permission: await Notification.requestPermission() };
  )JS");
  EXPECT_EQ(result["href"], "tessil://localhost/index.html");
  EXPECT_EQ(result["permission"], "denied");
  EXPECT_EQ(app->value({{"op", "opened_urls"}}), json::array({"https://example.test/x"}));
  EXPECT_EQ(app->windows().size(), 2u);
}

TEST(DesktopStart, WithoutADisplayFailsWithOneLineAndCode1) {
  DesktopProcess app({TESSIL_PROBE_PATH, /*with_display=*/false, {}});
  EXPECT_EQ(app.wait_exit(), 1);
  auto lines = app.err_lines();
  ASSERT_EQ(lines.size(), 1u) << app.err();
  EXPECT_EQ(lines[0].rfind("❌ Application failed to run: ", 0), 0u) << lines[0];
}

TEST(DesktopBuild, ReleaseProgramHasNoTestDriver) {
  std::ifstream in(TESSIL_RELEASE_PATH, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.find("TESSIL_TEST_DRIVER_SOCKET"), std::string::npos);
}

TEST(DesktopClose, BeforeUnloadRunsAndTheLastWindowEndsTheProcess) {
  DesktopProcess app(probe());
  ASSERT_TRUE(DesktopProcess::wait_until([&] { return probe_loaded(app, "main") && probe_loaded(app, "splashscreen"); }));
  auto ids = app.x_windows("Tessil");
  ASSERT_EQ(ids.size(), 2u);
  // Close both through their clients' close requests, as the window manager's button does.
  VirtualDisplay::shared().request_close(ids[0]);
  ASSERT_TRUE(DesktopProcess::wait_until([&] { return app.windows().size() == 1; }));
  std::string survivor = app.windows()[0]["label"];
  std::string closed = survivor == "main" ? "splashscreen" : "main";
  EXPECT_TRUE(DesktopProcess::wait_until([&] {
    return app.eval(survivor, "return localStorage.getItem('probe-closed-" + closed + "') !== null") == true;
  }, 5s));
  VirtualDisplay::shared().request_close(ids[1]);
  EXPECT_EQ(app.wait_exit(), 0);
}

TEST(DesktopData, PersistsAcrossRestartsInAPrivateFolder) {
  std::filesystem::path folders = make_run_folders();
  {
    DesktopProcess first({TESSIL_PROBE_PATH, true, folders});
    ASSERT_TRUE(DesktopProcess::wait_until([&] { return probe_loaded(first, "main"); }));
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
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Local storage reaches the disk shortly after the write; closing the windows lets it go.
    for (unsigned long id : first.x_windows("Tessil")) VirtualDisplay::shared().request_close(id);
    ASSERT_EQ(first.wait_exit(), 0);
  }
  {
    DesktopProcess second({TESSIL_PROBE_PATH, true, folders});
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
    EXPECT_FALSE(std::filesystem::exists(second.home() / ".local" / "share" / "webkitgtk"));
  }
  std::filesystem::remove_all(folders);
}

}  // namespace
}  // namespace tessil::integration
