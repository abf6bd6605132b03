// Shortcut re-registration and sign-out's window sweep on the headless shell and the fake hot-key
// service, with the real clock and a temporary data folder: how soon `update_global_shortcuts`
// answers with the front end's default record, and how soon `close_all_windows_except_current`
// answers from a non-main window with twenty windows open (its one inherent wait is the 100 ms
// before the new main window's focus).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "lib/app/command_bodies.hpp"

#include "support/bench_support.hpp"

namespace {

using namespace tessil;
using bench::TemporaryDataHome;
using bench::default_record;
using bench::median;
using nlohmann::json;
using Steady = std::chrono::steady_clock;
namespace fs = std::filesystem;

// The headless host on the real clock. Follow-up threads stay queued and never run: they come
// after the answer and are not what is measured.
struct RealClockHost {
  TemporaryDataHome data_home;
  headless::HeadlessApp headless{bench::real_time(/*real_threads=*/false)};
  App& app = headless.app;

  RealClockHost() {
    install_command_bodies(app.dispatcher());
    if (!app.storage().initialize() || !app.storage().set("shortcut_configuration", default_record(), "shortcuts")) {
      throw std::runtime_error("could not store the default shortcut record");
    }
  }

  // Sends one call as a page in `window` would; answers the time until the answer, in ms.
  double timed_call(const WindowRef& window, const std::string& command, bool& ok) {
    std::promise<Answer> answered;
    const auto sent = Steady::now();
    app.bridge().handle(window, true, command, ArgPayload::of_json(json::object()),
                        [&](Answer answer) { answered.set_value(std::move(answer)); });
    ok = answered.get_future().get().ok();
    return std::chrono::duration<double, std::milli>(Steady::now() - sent).count();
  }
};

void report(benchmark::State& state, const std::vector<double>& samples) {
  state.counters["median_ms"] = median(samples);
  state.counters["max_ms"] = samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end());
}

void BM_UpdateGlobalShortcutsDefaultRecord(benchmark::State& state) {
  RealClockHost host;
  const WindowRef main = *host.headless.shell.create("main", "/", "Tessil", WindowOptions{});
  std::vector<double> samples;
  for (auto _ : state) {
    bool ok = false;
    samples.push_back(host.timed_call(main, "update_global_shortcuts", ok));
    if (!ok || host.headless.hot_keys.registered().size() != 4) state.SkipWithError("re-registration failed");
  }
  report(state, samples);
}
BENCHMARK(BM_UpdateGlobalShortcutsDefaultRecord)->Unit(benchmark::kMillisecond)->Iterations(200)->UseRealTime();

void BM_CloseAllFromNonMainWithTwentyWindows(benchmark::State& state) {
  RealClockHost host;
  headless::HeadlessShell& shell = host.headless.shell;
  std::vector<double> samples;
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& window : shell.list()) (void)shell.close(window);
    const WindowRef caller = *shell.create("map-window-1", "/map/m1", "Map", WindowOptions{});
    (void)shell.create("main", "/", "Tessil", WindowOptions{});
    for (int i = 0; i < 18; ++i) (void)shell.create("map-" + std::to_string(i), "/map/" + std::to_string(i), "M", {});
    state.ResumeTiming();

    bool ok = false;
    samples.push_back(host.timed_call(caller, "close_all_windows_except_current", ok));
    const auto left = shell.list();
    if (!ok || left.size() != 1 || left.front().label != "main") state.SkipWithError("sweep left other windows");
  }
  report(state, samples);
}
BENCHMARK(BM_CloseAllFromNonMainWithTwentyWindows)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace
