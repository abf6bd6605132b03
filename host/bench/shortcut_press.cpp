// The road of a global-shortcut press on the headless shell with the wall clock, real threads
// and the front end's default record on disk: how soon a press reaches its window, whether a
// burst of presses leaves threads or descriptors behind, and how long a press waits behind a
// write that fails all its attempts.
#include <benchmark/benchmark.h>

#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "lib/app/app.hpp"
#include "lib/app/run.hpp"
#include "lib/shortcuts/press.hpp"

#include "support/bench_support.hpp"

namespace {

using namespace tessil;
using bench::TemporaryDataHome;
using bench::default_record;
using bench::median;
using Steady = std::chrono::steady_clock;
using std::chrono::milliseconds;
namespace fs = std::filesystem;

const Combination kOpenCurrentTasks{Modifiers{Modifiers::kControl | Modifiers::kAlt | Modifiers::kShift}, KeyCode::KeyT};
const Combination kOpenOverview{Modifiers{Modifiers::kControl | Modifiers::kShift}, KeyCode::KeyP};

// The headless host on the wall clock with detached threads, started through the
// run sequence with the press handler, the default record stored and `main` open.
struct PressHost : headless::HeadlessApp {
  PressHost() : HeadlessApp(bench::real_time(/*real_threads=*/true)) {
    LifecycleHooks hooks;
    hooks.on_global_shortcut = on_global_shortcut;
    (void)run(app, RunConfig{}, hooks);
    (void)app.storage().initialize();
    (void)app.storage().set("shortcut_configuration", default_record(), "shortcuts");
    (void)shell.create("main", "/", "Tessil", WindowOptions{});
  }

  std::size_t scripts_in_main() { return shell.window("main")->scripts.size(); }
};

std::size_t entries_of(const char* folder) {
  std::size_t count = 0;
  if (DIR* dir = opendir(folder)) {
    while (dirent* entry = readdir(dir)) count += entry->d_name[0] != '.';
    closedir(dir);
  }
  return count;
}

double ms_since(Steady::time_point start) { return std::chrono::duration<double, std::milli>(Steady::now() - start).count(); }

// Polls until `done` holds; the milliseconds from `start`, or -1 after `limit`.
template <class Predicate>
double first_time_ms(Steady::time_point start, Predicate done, milliseconds limit = milliseconds(10000)) {
  while (!done()) {
    if (Steady::now() - start > limit) return -1;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return ms_since(start);
}

void BM_PressToWindowRequest(benchmark::State& state) {
  TemporaryDataHome data_home;
  PressHost host;
  std::vector<double> eval_ms, create_ms;
  for (auto _ : state) {
    const std::size_t before = host.scripts_in_main();
    auto pressed = Steady::now();
    host.hot_keys.press(kOpenCurrentTasks);
    eval_ms.push_back(first_time_ms(pressed, [&] { return host.scripts_in_main() > before; }));

    pressed = Steady::now();
    host.hot_keys.press(kOpenOverview);
    create_ms.push_back(first_time_ms(pressed, [&] { return host.shell.window("overview").has_value(); }));
    // Let the press finish its 100 ms focus pause, then close the window for the next round.
    std::this_thread::sleep_for(milliseconds(150));
    if (auto overview = host.shell.find("overview")) (void)host.shell.close(*overview);
  }
  state.counters["eval_median_ms"] = median(eval_ms);
  state.counters["create_median_ms"] = median(create_ms);
  // The overview's follow-ups release and refocus a window that is gone; let them end.
  std::this_thread::sleep_for(milliseconds(4500));
}
BENCHMARK(BM_PressToWindowRequest)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BurstOfFiftyPresses(benchmark::State& state) {
  TemporaryDataHome data_home;
  PressHost host;
  const std::size_t thread_baseline = entries_of("/proc/self/task");
  const std::size_t fd_baseline = entries_of("/proc/self/fd");
  double handled = 0, threads_back = 0;
  std::size_t fds_after = 0;
  for (auto _ : state) {
    const std::size_t before = host.scripts_in_main();
    const auto start = Steady::now();
    for (int i = 0; i < 50; ++i) host.hot_keys.press(kOpenCurrentTasks);
    handled = first_time_ms(start, [&] { return host.scripts_in_main() >= before + 50; });
    threads_back = first_time_ms(start, [&] { return entries_of("/proc/self/task") <= thread_baseline; });
    fds_after = entries_of("/proc/self/fd");
  }
  state.counters["all_handled_ms"] = handled;
  state.counters["threads_back_ms"] = threads_back;
  state.counters["fd_delta"] = static_cast<double>(fds_after) - static_cast<double>(fd_baseline);
}
BENCHMARK(BM_BurstOfFiftyPresses)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PressDuringAFailingWrite(benchmark::State& state) {
  TemporaryDataHome data_home;
  PressHost host;
  fs::create_directories(data_home.path() / "Tessil" / "Maps" / "blocked.json");  // every write attempt fails
  double slowest = 0;
  for (auto _ : state) {
    std::thread writer([&] { (void)host.app.storage().set("blocked", 1, std::nullopt); });
    // Let the write take the service lock and fail its first attempt; it then holds the lock
    // through its pauses and remaining attempts.
    std::this_thread::sleep_for(milliseconds(20));
    const std::size_t before = host.scripts_in_main();
    const auto pressed = Steady::now();
    host.hot_keys.press(kOpenCurrentTasks);
    slowest = std::max(slowest, first_time_ms(pressed, [&] { return host.scripts_in_main() > before; }));
    writer.join();
  }
  state.counters["handled_ms"] = slowest;
}
BENCHMARK(BM_PressDuringAFailingWrite)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
