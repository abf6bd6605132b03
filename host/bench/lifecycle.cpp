// Real processes of the instance helper (the real guard, process service and restart) on the
// real clock: how long a second start takes to hand over and end, and how long a restart takes
// until the new copy holds the guard (500 ms of it is the restart's deliberate wait).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/child_process.hpp"

namespace {

using tessil::testing::ChildProcess;
using Clock = std::chrono::steady_clock;

const std::string kHelper = TESSIL_INSTANCE_HELPER;

// Runs every copy in a temporary home, never the user's own folders.
void use_temporary_home() {
  static const bool done = [] {
    char pattern[] = "/tmp/tessil-bench-XXXXXX";
    const std::filesystem::path home = ::mkdtemp(pattern);
    ::setenv("HOME", home.c_str(), 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
      const auto folder = home / name;
      std::filesystem::create_directory(folder);
      ::chmod(folder.c_str(), 0700);
      ::setenv(name, folder.c_str(), 1);
    }
    return true;
  }();
  (void)done;
}

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_SecondStart(benchmark::State& state) {
  use_temporary_home();
  ChildProcess running(kHelper, {});
  if (!running.wait_for_line("ready ")) return state.SkipWithError("the running copy did not start");
  for (auto _ : state) {
    const auto start = Clock::now();
    ChildProcess second(kHelper, {"--flag1", "--flag2"});
    const auto code = second.wait_exit();
    state.SetIterationTime(seconds_since(start));
    if (code != 0) return state.SkipWithError("the second start did not end with 0");
  }
  running.write("quit\n");
  running.wait_exit();
}
BENCHMARK(BM_SecondStart)->Iterations(1)->Repetitions(50)->ReportAggregatesOnly(true)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Restart(benchmark::State& state) {
  use_temporary_home();
  for (auto _ : state) {
    ChildProcess old(kHelper, {});
    if (!old.wait_for_line("ready ")) return state.SkipWithError("the first copy did not start");
    const auto start = Clock::now();
    old.write("restart\n");
    auto ready = old.wait_for_line("ready ");
    state.SetIterationTime(seconds_since(start));
    if (!ready) return state.SkipWithError("the restarted copy did not take over");
    old.write("quit\n");  // the new copy reads the same input
    const auto at = ready->find("pid=");
    const pid_t successor = std::stoi(ready->substr(at + 4));
    for (int i = 0; i < 500 && ::kill(successor, 0) == 0; ++i) ::poll(nullptr, 0, 2);
  }
}
BENCHMARK(BM_Restart)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
