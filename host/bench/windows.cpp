// Window manager timings on the headless shell with the wall clock and real threads: how soon
// `open_overview_page` answers while building its window, when the follow-ups release
// always-on-top and restore `main`, and that overlapping calls leave no thread behind.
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

}  // namespace
