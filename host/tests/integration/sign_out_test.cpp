#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "integration/desktop_harness.hpp"

extern char** environ;

namespace tessil::integration {
namespace {

#ifdef TESSIL_TEST_APP_PATH

// The local stand-in of the web service on a free loopback port, in memory.
class LocalService {
 public:
  LocalService() {
    const auto dir = std::filesystem::path(__FILE__).parent_path() / "../../../local-service";
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe");
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    pid_ = spawn({(dir / "node_modules/.bin/tsx").string(), (dir / "src/main.ts").string(), "--port", "0", "--db", ":memory:"},
                 env, out[1]);
    ::close(out[1]);
    // Its first line is "listening on <address>".
    std::string line;
    char c;
    while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(out[0]);
    std::smatch match;
    if (!std::regex_match(line, match, std::regex("listening on (http://\\S+)"))) {
      throw std::runtime_error("the local service said: " + line);
    }
    url_ = match[1];
  }
  ~LocalService() {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  const std::string& url() const { return url_; }

 private:
  pid_t pid_ = -1;
  std::string url_;
};

std::set<std::string> labels(DesktopProcess& app) {
  std::set<std::string> out;
  for (const auto& window : app.windows()) out.insert(window["label"].get<std::string>());
  return out;
}

json page_eval(DesktopProcess& app, const std::string& window, const std::string& body) {
  try {
    return app.eval(window, body);
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::string path_of(DesktopProcess& app, const std::string& window) {
  auto path = page_eval(app, window, "return location.pathname");
  return path.is_string() ? path.get<std::string>() : "";
}

TEST(SignOut, FromAMapWindowLeavesOneMainWindowOnTheEntryPageAndNoSession) {
  LocalService service;
  DesktopProcess app({TESSIL_TEST_APP_PATH, true, {}, true,
                      {{"TESSIL_TEST_SERVICE_URLS", json{{"webService", service.url()}}.dump()}}});
  ASSERT_TRUE(DesktopProcess::wait_until([&] { return path_of(app, "main") == "/desktop-entry"; }, std::chrono::seconds(40)))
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
  EXPECT_EQ(page_eval(app, "main", "return Object.keys(localStorage).filter((k) => k !== 'tessil-recent-maps').length"), 6);

  // A map window, opened the way the program opens the last map.
  ASSERT_EQ(app.request({{"op", "invoke"}, {"window", "main"}, {"cmd", "open_last_map"}, {"args", {{"mapId", "none"}, {"windowTitle", "Map"}}}})["ok"], true);
  std::string map_window;
  ASSERT_TRUE(DesktopProcess::wait_until([&] {
    for (const auto& label : labels(app)) {
      if (label != "main" && label != "splashscreen" && !path_of(app, label).empty()) map_window = label;
    }
    return !map_window.empty();
  })) << app.windows().dump();

  // Signing out there: the guard finds no account and signs out through the program's sign-out.
  page_eval(app, map_window, "localStorage.removeItem('account'); location.reload(); return null");
  ASSERT_TRUE(DesktopProcess::wait_until([&] {
    auto now = labels(app);
    now.erase("splashscreen");
    return now == std::set<std::string>{"main"} && path_of(app, "main") == "/desktop-entry";
  }, std::chrono::seconds(40))) << app.windows().dump() << app.out();
  EXPECT_EQ(page_eval(app, "main", R"JS(
    return ["account", "user", "accessToken", "refreshToken", "accessTokenExpiry", "refreshTokenExpiry"]
      .filter((key) => localStorage.getItem(key) !== null).length;
  )JS"), 0);
}

#endif

}  // namespace
}  // namespace tessil::integration
