// Shortcut reading costs: the front end's default record into StoredShortcuts, one shortcut
// text parsed, and the whole load of the stored record from disk.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "lib/platform/std_log_sink.hpp"
#include "lib/shortcuts/shortcut_loader.hpp"
#include "lib/shortcuts/shortcut_parser.hpp"
#include "lib/shortcuts/shortcut_records.hpp"
#include "platform/headless/headless_app.hpp"

#include "support/bench_support.hpp"

namespace {

using namespace tessil;
using bench::default_record;
using nlohmann::json;
namespace fs = std::filesystem;

void BM_ReadDefaultRecord(benchmark::State& state) {
  const json record = default_record();
  for (auto _ : state) {
    // The record is read and parsed once before the loop, so an iteration times only the step from
    // a JSON value to StoredShortcuts.
    auto stored = StoredShortcuts::deserialize(record);
    if (!stored) state.SkipWithError(stored.error().c_str());
    benchmark::DoNotOptimize(stored);
  }
}
BENCHMARK(BM_ReadDefaultRecord)->Unit(benchmark::kMicrosecond);

void BM_ParseShortcut(benchmark::State& state) {
  DiscardingLogSink quiet;
  const std::string texts[] = {"mod+alt+shift+KeyS", "mod+shift+KeyP", "alt+ArrowLeft", "ctrl+SHIFT+p"};
  std::size_t i = 0;
  for (auto _ : state) {
    // The four texts take turns: iterations 0 to 3 use each once and iteration 4 starts again at
    // index 0. The divisor must stay equal to the length of `texts`, or the index runs past the
    // array or leaves texts out.
    auto parsed = parse_shortcut(texts[i++ % 4], quiet);
    benchmark::DoNotOptimize(parsed);
  }
}
BENCHMARK(BM_ParseShortcut)->Unit(benchmark::kMicrosecond);

void BM_LoadStoredDefaultRecord(benchmark::State& state) {
  const fs::path data = fs::temp_directory_path() / ("tessil-bench-" + std::to_string(std::random_device{}()));
  fs::create_directories(data);
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  {
    // The inner block ends the host's life before the folder is removed below. The record is
    // stored once here, outside the timed loop.
    headless::HeadlessApp host;
    (void)host.app.storage().initialize();
    (void)host.app.storage().set("shortcut_configuration", default_record(), "shortcuts");
    for (auto _ : state) {
      auto config = load_shortcut_config(host.app);
      if (!config) state.SkipWithError(config.error().c_str());
      benchmark::DoNotOptimize(config);
      // Empties the host's log after each load so lines do not pile up over the iterations. This
      // runs inside the timed loop, so its cost is part of the figure.
      host.log.clear();
    }
  }
  fs::remove_all(data);
}
BENCHMARK(BM_LoadStoredDefaultRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
