// Start-up of the release program with the real front end inside, under Xvfb and openbox: from
// starting the process until the front end of the hidden `main` window has reported its start
// (`set_complete` "frontend"). The release program has no test driver, so the figure is read
// from its standard output, where every report is a line "Task completed: frontend". Only `main`
// reports at start-up (the splash window's page mounts no provider), so its one report is taken.
// Each start is a first start: fresh home and data folders.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "integration/desktop_harness.hpp"

namespace {

using tessil::integration::DesktopProcess;
using tessil::integration::VirtualDisplay;
using Clock = std::chrono::steady_clock;

std::size_t count(const std::string& text, const std::string& line) {
  std::size_t found = 0;
  for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size())) ++found;
  return found;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_StartUntilMainReportsItsFrontEnd(benchmark::State& state) {
  (void)VirtualDisplay::shared();  // the display and its window manager are up before the clock starts
  std::vector<double> first_report, both_reports;
  for (auto _ : state) {
    const auto start = Clock::now();
    DesktopProcess app({TESSIL_RELEASE_PATH, /*with_display=*/true, {}, /*driver=*/false});
    double first = 0, both = 0;
    for (;;) {
      const std::size_t reports = count(app.out(), "Task completed: frontend\n");
      const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      if (reports >= 1 && first == 0) first = elapsed;
      if (reports >= 1) {
        both = elapsed;
        break;
      }
      if (elapsed > 20'000 || app.wait_exit(std::chrono::milliseconds(0))) {
        state.SkipWithError(("the front end did not report:\n" + app.out() + app.err()).c_str());
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    first_report.push_back(first);
    both_reports.push_back(both);
  }
  state.counters["first_report_ms"] = median(first_report);
  state.counters["main_set_complete_ms"] = median(both_reports);
  state.counters["main_set_complete_worst_ms"] = *std::max_element(both_reports.begin(), both_reports.end());
}
BENCHMARK(BM_StartUntilMainReportsItsFrontEnd)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
