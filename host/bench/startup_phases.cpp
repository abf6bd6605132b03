// Where start-up spends its time, under Xvfb and openbox with the real front end, each start a
// first start (fresh home and data folders):
// - BM_FirstWindowMapped: from starting the release program until the window manager maps its
//   first window (seen from outside, as a map on the root window), and until the front end of
//   the hidden `main` window has reported its start ("Task completed: frontend" twice: both
//   start-up windows report, so `main`'s own report came no later than the second).
// - BM_StartupTrace: the same start of a copy of the release program that writes its start-up
//   phases to standard error and carries the test driver; after the reports, `main`'s page
//   timeline is read from the page. Prints the table of phases (median over the runs, in ms
//   from the process start) and gives the main ones as counters.
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "integration/desktop_harness.hpp"

namespace {

using tessil::integration::DesktopProcess;
using tessil::integration::VirtualDisplay;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

constexpr auto kGiveUp = std::chrono::seconds(20);

std::size_t count(const std::string& text, const std::string& line) {
  std::size_t found = 0;
  for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size())) ++found;
  return found;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

double ms_between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

double steady_ms(Clock::time_point at) {
  return std::chrono::duration<double, std::milli>(at.time_since_epoch()).count();
}

double wall_ms(std::chrono::system_clock::time_point at) {
  return std::chrono::duration<double, std::milli>(at.time_since_epoch()).count();
}

// Watches the virtual display's root window for windows being mapped. The display serves this
// benchmark alone, so the first top-level map after a start is that program's first window.
class MapWatch {
 public:
  MapWatch() : display_(XOpenDisplay(VirtualDisplay::shared().name().c_str())) {
    if (display_ == nullptr) return;
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, True);
  }
  ~MapWatch() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  bool ok() const { return display_ != nullptr; }
  /// Drops the events seen so far.
  void reset() { XSync(display_, True); }
  /// The time of the first top-level map since the last reset, waiting up to `wait`.
  std::optional<Clock::time_point> first_map(std::chrono::milliseconds wait) {
    const auto deadline = Clock::now() + wait;
    for (;;) {
      while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect) return Clock::now();
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return std::nullopt;
      pollfd fd{ConnectionNumber(display_), POLLIN, 0};
      ::poll(&fd, 1, static_cast<int>(std::min<long>(left, 5)));
    }
  }

 private:
  Display* display_;
};

// Waits until the program has written "Task completed: frontend" twice; the time of that, or
// none when it ended or gave up first.
std::optional<Clock::time_point> both_reports(DesktopProcess& app, Clock::time_point start) {
  for (;;) {
    if (count(app.out(), "Task completed: frontend\n") >= 2) return Clock::now();
    if (Clock::now() - start > kGiveUp || app.wait_exit(std::chrono::milliseconds(0))) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void BM_FirstWindowMapped(benchmark::State& state) {
  MapWatch maps;
  if (!maps.ok()) {
    state.SkipWithError("cannot open the virtual display");
    return;
  }
  std::vector<double> first_window, set_complete;
  for (auto _ : state) {
    maps.reset();
    const auto start = Clock::now();
    DesktopProcess app({TESSIL_RELEASE_PATH, /*with_display=*/true, {}, /*driver=*/false});
    auto mapped = maps.first_map(kGiveUp);
    auto reported = both_reports(app, start);
    if (!mapped || !reported) {
      state.SkipWithError(("no window or no reports:\n" + app.out() + app.err()).c_str());
      return;
    }
    first_window.push_back(ms_between(start, *mapped));
    set_complete.push_back(ms_between(start, *reported));
  }
  state.counters["first_window_ms"] = median(first_window);
  state.counters["first_window_worst_ms"] = *std::max_element(first_window.begin(), first_window.end());
  state.counters["main_set_complete_ms"] = median(set_complete);
  state.counters["main_set_complete_worst_ms"] = *std::max_element(set_complete.begin(), set_complete.end());
}
BENCHMARK(BM_FirstWindowMapped)->Iterations(7)->Unit(benchmark::kMillisecond);

// `main`'s page timeline, every time in wall-clock milliseconds.
constexpr const char* kPageTimeline = R"JS(
  const at = (t) => performance.timeOrigin + t;
  const nav = performance.getEntriesByType("navigation")[0];
  const rows = [["page: navigation start", at(0)]];
  if (nav) {
    rows.push(["page: document received", at(nav.responseEnd)], ["page: DOM interactive", at(nav.domInteractive)],
              ["page: DOM content loaded", at(nav.domContentLoadedEventEnd)], ["page: load event done", at(nav.loadEventEnd)]);
  }
  for (const paint of performance.getEntriesByType("paint")) rows.push(["page: " + paint.name, at(paint.startTime)]);
  const resources = performance.getEntriesByType("resource");
  let scriptsEnd = 0, fontsEnd = 0, bytes = 0, fonts = 0;
  for (const r of resources) {
    bytes += r.decodedBodySize || 0;
    if (/\.(woff2?|ttf)$/.test(r.name)) { fonts += r.decodedBodySize || 0; fontsEnd = Math.max(fontsEnd, r.responseEnd); }
    if (/\.js$/.test(r.name)) scriptsEnd = Math.max(scriptsEnd, r.responseEnd);
  }
  if (scriptsEnd) rows.push(["page: last script received", at(scriptsEnd)]);
  if (fontsEnd) rows.push(["page: last font received", at(fontsEnd)]);
  return { rows, resources: resources.length, kib: bytes / 1024, font_kib: fonts / 1024 };
)JS";

void BM_StartupTrace(benchmark::State& state) {
  std::map<std::string, std::vector<double>> phases;  // ms from the process start
  std::vector<std::string> order;
  std::vector<double> resources, kib, font_kib;
  auto add = [&](const std::string& phase, double ms) {
    if (!phases.contains(phase)) order.push_back(phase);
    phases[phase].push_back(ms);
  };
  for (auto _ : state) {
    const auto wall_start = std::chrono::system_clock::now();
    const auto start = Clock::now();
    DesktopProcess app({TESSIL_TRACE_PATH, /*with_display=*/true, {}, /*driver=*/true});
    if (!both_reports(app, start)) {
      state.SkipWithError(("the front end did not report twice:\n" + app.out() + app.err()).c_str());
      return;
    }
    std::map<std::string, int> seen;
    std::istringstream lines(app.err());
    for (std::string line; std::getline(lines, line);) {
      const std::string prefix = "⏱ startup ";
      if (!line.starts_with(prefix)) continue;
      std::istringstream fields(line.substr(prefix.size()));
      double mono = 0, wall = 0;
      std::string phase;
      fields >> mono >> wall;
      std::getline(fields >> std::ws, phase);
      // A phase that comes again (the second report) is told apart by its count.
      if (int n = ++seen[phase]; n > 1) phase += " (" + std::to_string(n) + ")";
      add("host: " + phase, mono - steady_ms(start));
    }
    json page = app.eval("main", kPageTimeline);
    for (const auto& row : page["rows"]) add(row[0].get<std::string>(), row[1].get<double>() - wall_ms(wall_start));
    resources.push_back(page["resources"].get<double>());
    kib.push_back(page["kib"].get<double>());
    font_kib.push_back(page["font_kib"].get<double>());
  }
  std::vector<std::pair<double, std::string>> rows;
  for (const auto& phase : order) rows.emplace_back(median(phases[phase]), phase);
  std::stable_sort(rows.begin(), rows.end());
  std::printf("\n%-48s %10s\n", "phase (median of the runs)", "ms");
  for (const auto& [ms, phase] : rows) std::printf("%-48s %10.1f\n", phase.c_str(), ms);
  std::printf("main's page: %.0f resources, %.0f KiB, of which fonts %.0f KiB\n\n", median(resources), median(kib),
              median(font_kib));
  for (const auto& [ms, phase] : rows) {
    if (phase == "host: window splashscreen mapped") state.counters["splash_mapped_ms"] = ms;
    if (phase == "host: window main load finished") state.counters["main_loaded_ms"] = ms;
  }
  state.counters["main_page_kib"] = median(kib);
  state.counters["main_page_font_kib"] = median(font_kib);
}
BENCHMARK(BM_StartupTrace)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
