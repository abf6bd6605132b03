// The X11 hot keys of the real desktop program: the probe build runs under Xvfb and openbox with
// the default shortcuts stored and registered, and keys are pressed through XTEST.
//  - latency: from the moment the X server is sent the key press to the moment the action's
//    page event (`open-current-tasks`, raised by an evaluated script) runs in `main`, both on
//    the wall clock; the page is loaded beforehand.
//  - burst: 50 presses sent at once; the time until every press has run its action and the
//    program's threads and open files are back to their count before the burst.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "integration/desktop_harness.hpp"
#include "integration/hot_key_support.hpp"

namespace {

using namespace std::chrono_literals;
using tessil::integration::DesktopProcess;
using tessil::integration::json;
using tessil::integration::KeyPresser;

double wall_ms() {
  return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

json invoke(DesktopProcess& app, const std::string& cmd, json args = json::object()) {
  return app.request({{"op", "invoke"}, {"window", "main"}, {"cmd", cmd}, {"args", std::move(args)}});
}

DesktopProcess& probe() {
  static auto app = [] {
    auto started = std::make_unique<DesktopProcess>(DesktopProcess::Options{TESSIL_PROBE_PATH, true, {}, true});
    DesktopProcess::wait_until([&] {
      try {
        return started->eval("main", "return !!(window.__probe && window.__probe.setComplete)").get<bool>() &&
               started->out().find("Finished registering shortcuts") != std::string::npos;
      } catch (const std::exception&) {
        return false;
      }
    });
    std::ifstream in(std::string(TESSIL_TEST_FIXTURES) + "/default_shortcuts.json");
    invoke(*started, "initialize_storage");
    invoke(*started, "storage_set",
           {{"key", "shortcut_configuration"}, {"value", json::parse(in)}, {"subdir", "shortcuts"}});
    invoke(*started, "update_global_shortcuts");
    return started;
  }();
  return *app;
}

// The wall-clock times at which `main` saw its task events.
std::vector<double> task_event_times(DesktopProcess& app) {
  return app.eval("main", "return window.__probe.events.filter((e) => e.type === 'open-current-tasks').map((e) => e.at)")
      .get<std::vector<double>>();
}

void hold_modifiers(KeyPresser& keys, bool down) {
  for (const char* name : {"Control_L", "Alt_L", "Shift_L"}) keys.key(name, down);
}

bool wait_for_events(DesktopProcess& app, std::size_t count) {
  return DesktopProcess::wait_until([&] { return task_event_times(app).size() >= count; }, 10s);
}

void BM_PressToWindowRequest(benchmark::State& state) {
  DesktopProcess& app = probe();
  KeyPresser keys;
  std::vector<double> latencies;
  for (auto _ : state) {
    // The first press also starts the shared task runtime; it is not timed.
    for (int i = -1; i < 30; ++i) {
      const std::size_t before = task_event_times(app).size();
      hold_modifiers(keys, true);
      keys.flush();
      const double sent = wall_ms();
      keys.key("t", true);
      keys.flush();
      keys.key("t", false);
      hold_modifiers(keys, false);
      keys.flush();
      if (!wait_for_events(app, before + 1)) {
        state.SkipWithError("a press ran no action");
        return;
      }
      if (i >= 0) latencies.push_back(task_event_times(app)[before] - sent);
    }
  }
  std::sort(latencies.begin(), latencies.end());
  state.counters["median_ms"] = latencies[latencies.size() / 2];
  state.counters["max_ms"] = latencies.back();
  state.counters["presses"] = static_cast<double>(latencies.size());
}
BENCHMARK(BM_PressToWindowRequest)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BurstOf50Presses(benchmark::State& state) {
  DesktopProcess& app = probe();
  KeyPresser keys;
  const pid_t pid = app.pid();
  for (auto _ : state) {
    // Settle first: earlier presses' threads have ended.
    std::this_thread::sleep_for(500ms);
    const std::size_t threads_before = tessil::integration::thread_count(pid);
    const std::size_t fds_before = tessil::integration::fd_count(pid);
    const std::size_t events_before = task_event_times(app).size();
    const auto start = std::chrono::steady_clock::now();
    hold_modifiers(keys, true);
    for (int i = 0; i < 50; ++i) {
      keys.key("t", true);
      keys.key("t", false);
    }
    hold_modifiers(keys, false);
    keys.flush();
    std::size_t threads_after = 0, fds_after = 0;
    bool settled = DesktopProcess::wait_until([&] {
      threads_after = tessil::integration::thread_count(pid);
      fds_after = tessil::integration::fd_count(pid);
      return task_event_times(app).size() >= events_before + 50 && threads_after <= threads_before &&
             fds_after <= fds_before;
    }, 10s);
    const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!settled) {
      state.SkipWithError("the burst did not settle within 10 s");
      return;
    }
    state.counters["settled_ms"] = took;
    state.counters["actions"] = static_cast<double>(task_event_times(app).size() - events_before);
    state.counters["threads_before"] = static_cast<double>(threads_before);
    state.counters["threads_after"] = static_cast<double>(threads_after);
    state.counters["fds_before"] = static_cast<double>(fds_before);
    state.counters["fds_after"] = static_cast<double>(fds_after);
  }
}
BENCHMARK(BM_BurstOf50Presses)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
