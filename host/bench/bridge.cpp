// The command bridge of the real desktop program, measured from inside a page: the probe build
// runs under Xvfb and openbox, and each figure is taken by the page's own clock around
// `__TESSIL_INTERNALS__.invoke`, so it covers the page object, the message channel, the
// checks, the core's bridge and the answer's way back. This probe build also carries a 7.7 MB
// script (/static/large.js), served while the main loop is watched.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "integration/desktop_harness.hpp"
#include "support/bench_support.hpp"

namespace {

using tessil::integration::DesktopProcess;
using tessil::integration::VirtualDisplay;

DesktopProcess& probe() {
  static auto app = [] {
    auto started = std::make_unique<DesktopProcess>(DesktopProcess::Options{TESSIL_PROBE_PATH, true, {}, true});
    // Past the start-up handshake (splash closed, `main` shown), so start-up work is not measured.
    DesktopProcess::wait_until([&] {
      try {
        auto main = started->window("main");
        return started->eval("main", "return !!(window.__probe && window.__probe.setComplete)").get<bool>() &&
               main && (*main)["visible"] == true && !started->window("splashscreen");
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

// The front end's default shortcut record (about 10 KB) written and read back from the page, as
// the shortcut settings do: 200 pairs of `storage_set` and `storage_get_json`, each pair timed.
void BM_StorageSetGetFromPage(benchmark::State& state) {
  const std::string record = tessil::bench::default_record().dump();
  for (auto _ : state) {
    auto result = probe().eval("main", "const record = " + record + ";" + R"JS(
      const host = window.__TESSIL_INTERNALS__;
      const times = [];
      const begin = performance.now();
      for (let i = 0; i < 200; i++) {
        const start = performance.now();
        await host.invoke("storage_set", { key: "bench_shortcuts", value: record, subdir: "shortcuts" });
        const back = await host.invoke("storage_get_json", { key: "bench_shortcuts", subdir: "shortcuts" });
        times.push(performance.now() - start);
        if (JSON.stringify(back) !== JSON.stringify(record)) throw new Error("read back a different record");
      }
      const mean = (performance.now() - begin) / 200;
      times.sort((a, b) => a - b);
      return { median: times[100], p99: times[198], mean };
    )JS");
    state.counters["median_ms"] = result["median"].get<double>();
    state.counters["p99_ms"] = result["p99"].get<double>();
    state.counters["mean_ms"] = result["mean"].get<double>();
  }
}
BENCHMARK(BM_StorageSetGetFromPage)->Iterations(3)->Unit(benchmark::kMillisecond);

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

// One round trip of the driver's window list, which is made on the main loop.
double main_loop_answer_ms() {
  auto start = std::chrono::steady_clock::now();
  (void)probe().windows();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double percentile(std::vector<double> samples, double p) {
  std::sort(samples.begin(), samples.end());
  return samples[static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1))];
}

// The page fetches the 7.7 MB script four times at once; each copy is read and unpacked on a
// pool thread and its response finished on the main loop. Meanwhile the main loop is asked for
// the window list again and again, and its answer times are set beside those of an idle loop.
void BM_MainLoopWhileServingALargeAsset(benchmark::State& state) {
  std::vector<double> idle, busy, serve;
  (void)probe();  // started before the first answer is timed
  for (int i = 0; i < 200; ++i) idle.push_back(main_loop_answer_ms());
  for (auto _ : state) {
    probe().eval("main", R"JS(
      window.__large = null;
      const start = performance.now();
      const fetches = Array.from({ length: 4 }, () =>
        fetch("/static/large.js", { cache: "no-store" }).then((response) => response.arrayBuffer()));
      Promise.all(fetches).then(
        (bodies) => { window.__large = { ms: performance.now() - start, bytes: bodies.map((b) => b.byteLength) }; },
        (error) => { window.__large = { error: String(error) }; });
      return null;
    )JS");
    nlohmann::json served;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (served.is_null()) {
      for (int i = 0; i < 10; ++i) busy.push_back(main_loop_answer_ms());
      served = probe().eval("main", "return window.__large");
      if (std::chrono::steady_clock::now() > deadline) {
        state.SkipWithError("the large script was never served");
        return;
      }
    }
    if (served.contains("error") || served["bytes"] != nlohmann::json::array({7691241, 7691241, 7691241, 7691241})) {
      state.SkipWithError(("the large script was not served whole: " + served.dump()).c_str());
      return;
    }
    serve.push_back(served["ms"].get<double>());
  }
  // Over all runs: how long the four copies took, and how the main loop answered meanwhile.
  state.counters["serve_4_copies_ms"] = percentile(serve, 0.5);
  state.counters["answers_while_serving"] = static_cast<double>(busy.size());
  state.counters["busy_p50_ms"] = percentile(busy, 0.5);
  state.counters["busy_p99_ms"] = percentile(busy, 0.99);
  state.counters["busy_max_ms"] = percentile(busy, 1.0);
  state.counters["idle_p50_ms"] = percentile(idle, 0.5);
  state.counters["idle_max_ms"] = percentile(idle, 1.0);
}
BENCHMARK(BM_MainLoopWhileServingALargeAsset)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
