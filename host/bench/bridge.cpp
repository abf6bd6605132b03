// The command bridge of the real desktop program, measured from inside a page: the probe build
// runs under Xvfb and openbox, and each figure is taken by the page's own clock around
// `__TESSIL_INTERNALS__.invoke`, so it covers the page object, the message channel, the
// checks, the core's bridge and the answer's way back.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

#include "integration/desktop_harness.hpp"

namespace {

using tessil::integration::DesktopProcess;
using tessil::integration::VirtualDisplay;

DesktopProcess& probe() {
  static auto app = [] {
    auto started = std::make_unique<DesktopProcess>(DesktopProcess::Options{TESSIL_PROBE_PATH, true, {}, true});
    DesktopProcess::wait_until([&] {
      try {
        return started->eval("main", "return !!(window.__probe && window.__probe.setComplete)").get<bool>();
      } catch (const std::exception&) {
        return false;
      }
    });
    return started;
  }();
  return *app;
}

// Median, 99th percentile and mean of 1,000 sequential calls for a key nobody stored.
void BM_SequentialInvoke(benchmark::State& state) {
  for (auto _ : state) {
    auto result = probe().eval("main", R"JS(
      const times = [];
      const begin = performance.now();
      for (let i = 0; i < 1000; i++) {
        const start = performance.now();
        await window.__TESSIL_INTERNALS__.invoke("storage_get_json", { key: "bench-missing" }).catch(() => null);
        times.push(performance.now() - start);
      }
      // The page clock is coarse (about 1 ms), so the mean over the whole run is given too.
      const mean = (performance.now() - begin) / 1000;
      times.sort((a, b) => a - b);
      return { median: times[500], p99: times[990], mean };
    )JS");
    state.counters["median_ms"] = result["median"].get<double>();
    state.counters["p99_ms"] = result["p99"].get<double>();
    state.counters["mean_ms"] = result["mean"].get<double>();
  }
}
BENCHMARK(BM_SequentialInvoke)->Iterations(1)->Unit(benchmark::kMillisecond);

// 100 calls sent at once: the time until the last answer arrived.
void BM_ConcurrentInvoke(benchmark::State& state) {
  for (auto _ : state) {
    auto result = probe().eval("main", R"JS(
      const start = performance.now();
      const calls = Array.from({ length: 100 }, (_, i) =>
        window.__TESSIL_INTERNALS__.invoke("storage_get_json", { key: "bench-" + i }).catch(() => null));
      await Promise.all(calls);
      return performance.now() - start;
    )JS");
    state.counters["all_100_answered_ms"] = result.get<double>();
  }
}
BENCHMARK(BM_ConcurrentInvoke)->Iterations(5)->Unit(benchmark::kMillisecond);

// From the request that opens the overview until the window manager no longer keeps it above
// the others (the follow-up's release), polled every 10 ms.
void BM_OverviewKeepAboveRelease(benchmark::State& state) {
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    probe().value({{"op", "invoke"}, {"window", "main"}, {"cmd", "open_overview_page"}, {"args", nlohmann::json::object()}});
    bool seen_above = false;
    for (;;) {
      auto ids = probe().x_windows("Overview");
      std::string wm_state = ids.empty() ? "" : VirtualDisplay::shared().x_tool({"xprop", "-id", std::to_string(ids[0]), "_NET_WM_STATE"}).out;
      bool above = wm_state.find("_NET_WM_STATE_ABOVE") != std::string::npos;
      seen_above = seen_above || above;
      if (seen_above && !above) break;
      if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10)) {
        state.SkipWithError("the overview was never released");
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    state.counters["release_after_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
}
BENCHMARK(BM_OverviewKeepAboveRelease)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
