// Storage through the dispatcher, on a temporary data folder: the front end's default shortcut
// record written and read back, a burst of concurrent reads, and a read queued behind a write
// that fails all its attempts on the real clock.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "lib/app/command_bodies.hpp"

#include "support/bench_support.hpp"

namespace {

using namespace tessil;
using bench::TemporaryDataHome;
using bench::default_record;
using bench::median;
using nlohmann::json;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Fractional milliseconds: 1,500 microseconds give 1.5, not 1.
double elapsed_ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

void BM_SetThenGetDefaultShortcutRecord(benchmark::State& state) {
  // Must be declared before the host: its constructor points XDG_DATA_HOME at the new folder, and
  // since locals are destroyed in reverse order, the folder is removed only after the host is
  // gone.
  TemporaryDataHome data_home;
  headless::HeadlessApp host;
  install_command_bodies(host.app.dispatcher());
  WindowRef page{1, "main"};
  (void)host.invoke(page, "initialize_storage");
  // Both argument objects are built once, so reading the fixture file stays out of the samples.
  const json set_args = {{"key", "shortcut_configuration"}, {"value", default_record()}, {"subdir", "shortcuts"}};
  const json get_args = {{"key", "shortcut_configuration"}, {"subdir", "shortcuts"}};
  std::vector<double> set_ms, get_ms;
  // The benchmark's own time covers the pair of calls; the separate samples split it into write
  // and read. Each read follows a write of the same key, so it finds a stored record.
  for (auto _ : state) {
    auto start = Clock::now();
    auto set = host.invoke(page, "storage_set", set_args);
    set_ms.push_back(elapsed_ms(start));
    start = Clock::now();
    auto got = host.invoke(page, "storage_get_json", get_args);
    get_ms.push_back(elapsed_ms(start));
    if (!set || !got) state.SkipWithError("storage call failed");
  }
  state.counters["set_median_ms"] = median(set_ms);
  state.counters["get_median_ms"] = median(get_ms);
}
BENCHMARK(BM_SetThenGetDefaultShortcutRecord)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_HundredConcurrentReads(benchmark::State& state) {
  TemporaryDataHome data_home;
  headless::HeadlessApp host;
  install_command_bodies(host.app.dispatcher());
  WindowRef page{1, "main"};
  (void)host.invoke(page, "initialize_storage");
  (void)host.invoke(page, "storage_set",
                    {{"key", "shortcut_configuration"}, {"value", default_record()}, {"subdir", "shortcuts"}});
  const auto args = ArgPayload::of_json({{"key", "shortcut_configuration"}, {"subdir", "shortcuts"}});
  double slowest = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    std::vector<std::future<Answer>> answers;
    // All 100 reads are handed over before the first answer is awaited; waiting inside this loop
    // would measure them one after another.
    for (int i = 0; i < 100; ++i) answers.push_back(host.invoke_async(page, "storage_get_json", args));
    // Answers are collected in sending order. One that arrives early just waits in its future, so
    // the loop ends when the last of them is in.
    for (auto& answer : answers) {
      if (!answer.get()) state.SkipWithError("read failed");
    }
    // Keeps the worst round, not an average: rounds of 4, 9 and 6 ms report 9.
    slowest = std::max(slowest, elapsed_ms(start));
  }
  state.counters["all_answered_ms"] = slowest;
}
BENCHMARK(BM_HundredConcurrentReads)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ReadQueuedBehindAFailingWrite(benchmark::State& state) {
  TemporaryDataHome data_home;
  // The wall clock makes the pauses between write attempts really pass, so the read's wait is real
  // time.
  headless::HeadlessApp host(bench::real_time(/*real_threads=*/false));
  App& app = host.app;
  install_command_bodies(app.dispatcher());
  if (!app.storage().initialize()) state.SkipWithError("initialisation failed");
  // A directory takes the place of the file for the key `blocked`, so no regular file can be put
  // there.
  fs::create_directories(data_home.path() / "Tessil" / "Maps" / "blocked.json");  // every write attempt fails

  WindowRef page{1, "main"};
  double slowest = 0;
  for (auto _ : state) {
    // A promise can be fulfilled only once, so each round needs new ones. The callbacks hold them
    // by reference, which is why the round must not end before both have been waited for.
    std::promise<void> write_done, read_done;
    app.bridge().handle(page, true, "storage_set", ArgPayload::of_json({{"key", "blocked"}, {"value", 1}}),
                        [&](Answer) { write_done.set_value(); });
    // Let the write take the service lock and fail its first attempt; it then holds the lock
    // through its pauses and remaining attempts.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto read_sent = Clock::now();
    // The read asks for a different key, so what it waits for is the lock and not the blocked
    // file.
    app.bridge().handle(page, true, "storage_get_json", ArgPayload::of_json({{"key", "other"}}),
                        [&](Answer) { read_done.set_value(); });
    read_done.get_future().wait();
    // Taken before the write is awaited, so time the write needs after the read's answer is not
    // counted. The 20 ms head start is left out too, as the clock starts after it.
    slowest = std::max(slowest, elapsed_ms(read_sent));
    // Keeps `write_done` alive until its callback has run, and keeps this round's write from
    // overlapping the next one.
    write_done.get_future().wait();
  }
  state.counters["read_answered_ms"] = slowest;
}
BENCHMARK(BM_ReadQueuedBehindAFailingWrite)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
