// Window manager timings on the headless shell with the wall clock and real threads: how soon
// `open_overview_page` answers while building its window, when the follow-ups release
// always-on-top and restore `main`, and that overlapping calls leave no thread behind.
// With the test app (TESSIL_BUILD_TEST_APP), the same under Xvfb with the real front end and the
// local service: from `open_last_map` to the new window's map page rendered, and from a reused
// window's "window-content-update" to the other map's page rendered.
#include <benchmark/benchmark.h>

#include <dirent.h>

#include <atomic>
#include <chrono>
#include <future>
#include <latch>
#include <memory>
#include <thread>

#include "lib/windows/window_commands.hpp"
#include "lib/windows/window_manager.hpp"

#include "support/bench_support.hpp"

#ifdef TESSIL_TEST_APP_PATH
#include <algorithm>
#include <string>
#include <vector>

#include "integration/desktop_harness.hpp"
#include "integration/local_service.hpp"
#endif

namespace {

using namespace tessil;
using Steady = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The headless host on the wall clock with detached threads.
struct RealTimeHost : headless::HeadlessApp {
  RealTimeHost() : HeadlessApp(bench::real_time(/*real_threads=*/true)) { install_window_commands(app.dispatcher()); }
};

std::size_t thread_count() {
  std::size_t count = 0;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (dirent* entry = readdir(tasks)) count += entry->d_name[0] != '.';
    closedir(tasks);
  }
  return count;
}

double seconds_since(Steady::time_point start) { return std::chrono::duration<double>(Steady::now() - start).count(); }

// Polls until `done` holds or `limit` passes; answers the time it first held, from `start`.
template <class Predicate>
double first_time(Steady::time_point start, Predicate done, milliseconds limit = milliseconds(8000)) {
  while (!done()) {
    if (Steady::now() - start > limit) return -1;
    std::this_thread::sleep_for(milliseconds(1));
  }
  return seconds_since(start);
}

void BM_OpenOverviewAnswerAndFollowUps(benchmark::State& state) {
  for (auto _ : state) {
    auto host = std::make_unique<RealTimeHost>();
    auto main = host->shell.create("main", "/", "Tessil", WindowOptions{});
    (void)host->shell.hide(*main);

    std::promise<Answer> answered;
    auto answer = answered.get_future();
    const auto sent = Steady::now();
    host->app.bridge().handle(*main, true, "open_overview_page", ArgPayload::of_json(nlohmann::json::object()),
                              [&](Answer a) { answered.set_value(std::move(a)); });
    // The build comes before the 100 ms pause, so it is the first thing the shell sees.
    const double built_at = first_time(sent, [&] { return host->shell.window("overview").has_value(); });
    answer.wait();
    const double answer_s = seconds_since(sent);
    const auto built = sent + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(built_at));
    const double release_s = first_time(built, [&] { return !host->shell.window("overview")->above; });
    const double restore_s = first_time(built, [&] { return host->shell.window("main")->visible; });
    std::this_thread::sleep_for(milliseconds(300));  // let the last follow-up end before the host goes

    state.counters["answer_ms"] = answer_s * 1000;
    state.counters["release_s"] = release_s;
    state.counters["restore_main_s"] = restore_s;
  }
}
BENCHMARK(BM_OpenOverviewAnswerAndFollowUps)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

void BM_OverlappingCallsLeaveNoThreads(benchmark::State& state) {
  for (auto _ : state) {
    auto host = std::make_unique<RealTimeHost>();
    (void)host->shell.create("main", "/", "Tessil", WindowOptions{});
    const std::size_t baseline = thread_count();

    constexpr int kCalls = 50;
    std::latch done(kCalls);
    std::atomic<std::size_t> peak = 0;
    for (int i = 0; i < kCalls; ++i) {
      host->app.spawn([&, i] {
        manage_window(host->app, window_spec("window-" + std::to_string(i % 10), "T", "general-map", "m"));
        std::size_t now = thread_count();
        for (auto seen = peak.load(); now > seen && !peak.compare_exchange_weak(seen, now);) {
        }
        done.count_down();
      });
    }
    done.wait();
    std::this_thread::sleep_for(milliseconds(5000));
    state.counters["baseline_threads"] = static_cast<double>(baseline);
    state.counters["peak_threads"] = static_cast<double>(peak.load());
    state.counters["threads_after_5s"] = static_cast<double>(thread_count());
  }
}
BENCHMARK(BM_OverlappingCallsLeaveNoThreads)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

#ifdef TESSIL_TEST_APP_PATH

using tessil::integration::DesktopProcess;
using tessil::integration::LocalService;
using tessil::integration::VirtualDisplay;
using nlohmann::json;

constexpr double kNewWindowTargetMs = 2000;
constexpr double kReusedWindowTargetMs = 500;

bool page_true(DesktopProcess& app, const std::string& window, const std::string& script) {
  try {
    return app.eval(window, script) == true;
  } catch (const std::exception&) {
    return false;  // the window or its page is not there yet
  }
}

// Asks for a map as the page's openMapInWindow does (recorded first), and answers the
// milliseconds until `window` shows its rendered map page; negative after 20 s.
double open_and_time(DesktopProcess& app, const std::string& map_id, bool new_window, const std::string& window) {
  app.eval("main", tessil::integration::record_recent_map_script(map_id));
  const auto start = Steady::now();
  app.value({{"op", "invoke"},
             {"window", "main"},
             {"cmd", "open_last_map"},
             {"args", {{"mapId", map_id}, {"windowTitle", "Map"}, {"forceNewWindow", new_window}}}});
  const std::string shown = tessil::integration::shows_map_script(map_id);
  while (!page_true(app, window, shown)) {
    if (seconds_since(start) > 20) return -1;
    std::this_thread::sleep_for(milliseconds(2));
  }
  return seconds_since(start) * 1000;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Synchronisation is left out of the figures: every map is empty and the service is on loopback,
// so the first comparison adds one small request.
void BM_MapPageInNewAndReusedWindows(benchmark::State& state) {
  (void)VirtualDisplay::shared();
  LocalService service;
  DesktopProcess app({TESSIL_TEST_APP_PATH, /*with_display=*/true, {}, /*driver=*/true, service.page_env()});
  if (!DesktopProcess::wait_until([&] { return page_true(app, "main", "return location.pathname === '/desktop-entry'"); },
                                  std::chrono::seconds(40))) {
    state.SkipWithError(("the main window did not start:\n" + app.out()).c_str());
    return;
  }
  constexpr int kRounds = 5;
  const json ids = app.eval("main", tessil::integration::sign_up_with_maps_script(2 * kRounds + 2));
  std::vector<double> new_window, reused_window;
  for (auto _ : state) {
    // A window of its own for each of these maps.
    for (int i = 0; i < kRounds; ++i) {
      const std::string id = ids.at(i);
      new_window.push_back(open_and_time(app, id, true, "map-" + id));
    }
    // The general map window, made once, then told of another map each time.
    (void)open_and_time(app, ids.at(kRounds), false, "map-window-1");
    for (int i = kRounds + 1; i < 2 * kRounds + 2; ++i) {
      reused_window.push_back(open_and_time(app, ids.at(i), false, "map-window-1"));
    }
  }
  if (std::count(new_window.begin(), new_window.end(), -1.0) + std::count(reused_window.begin(), reused_window.end(), -1.0) > 0) {
    state.SkipWithError("a map page was not rendered within 20 s");
    return;
  }
  state.counters["new_window_ms"] = median(new_window);
  state.counters["new_window_worst_ms"] = *std::max_element(new_window.begin(), new_window.end());
  state.counters["new_window_target_ms"] = kNewWindowTargetMs;
  state.counters["reused_window_ms"] = median(reused_window);
  state.counters["reused_window_worst_ms"] = *std::max_element(reused_window.begin(), reused_window.end());
  state.counters["reused_window_target_ms"] = kReusedWindowTargetMs;
}
BENCHMARK(BM_MapPageInNewAndReusedWindows)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

#endif

}  // namespace
