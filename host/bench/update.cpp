// The updater on a 50 MiB package served from loopback: download, signature check and
// replacement of the target in one go, and how many Progress events (page evaluations) the
// download sends. The coalescing aims at about one per 64 KiB: 800 for 50 MiB, not thousands.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/gtk/update/update_service.hpp"
#include "update/support/loopback_server.hpp"
#include "update/support/signing.hpp"

namespace {

using namespace tessil;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

void BM_DownloadVerifyReplace50MiB(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / ("tessil-bench-update-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);
  const auto target = folder / "tessil";
  std::string package(50u * 1024 * 1024, '\0');
  std::mt19937_64 random(42);
  // Fills the package eight bytes at a time: 52,428,800 bytes take 6,553,600 draws. The bound `i +
  // 8` keeps the last copy inside the string, and the fixed seed gives the same package on every
  // run.
  for (std::size_t i = 0; i + 8 <= package.size(); i += 8) {
    const auto word = random();
    std::memcpy(package.data() + i, &word, 8);
  }
  auto key = testing::SigningKey::generate();
  testing::LoopbackServer server;
  server.set("/pkg", {.body = package});
  // The signature is made over the same bytes that are served at /pkg; changing one without the
  // other would make the signature check fail.
  server.set("/latest.json",
             {.body = json{{"version", "1.0.10"},
                           {"platforms", {{"linux-x86_64", {{"url", server.url("/pkg")}, {"signature", key.sign(package)}}}}}}
                          .dump()});
  // The running version 1.0.9 is one step below the offered 1.0.10. The target callback refers to
  // the local `target`, which therefore has to outlive the service.
  update::UpdateService service({.endpoint = server.url("/latest.json"),
                                 .pubkey = key.public_key_setting(),
                                 .running = update::parse_version("1.0.9").value(),
                                 .target = [&]() -> Result<std::filesystem::path> { return target; }});
  double seconds = 0;
  std::size_t progress_events = 0;
  for (auto _ : state) {
    // Puts the old content back, since the round before replaced it. The temporary stream closes
    // at the end of this statement, so the text is written before the check starts.
    std::ofstream(target, std::ios::trunc) << "old";
    auto found = service.check();
    // A failed check and a check that finds nothing both end the run; the second test reads the
    // result only once it is known to hold a value.
    if (!found || !*found) {
      state.SkipWithError("no update found");
      break;
    }
    // Starts again each round, so the counter reports the last round's events and not the sum of
    // three.
    progress_events = 0;
    const auto start = Clock::now();
    auto installed = service.download_and_install((*found)->rid, [&](const json& event) {
      if (event["event"] == "Progress") ++progress_events;
    });
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!installed) {
      state.SkipWithError(installed.error().c_str());
      // Leaving by break and not by return lets the folder be removed below.
      break;
    }
    // Only the download and installation count as the iteration's time; resetting the target and
    // checking for the update do not.
    state.SetIterationTime(seconds);
  }
  state.counters["seconds"] = seconds;
  state.counters["progress_events"] = static_cast<double>(progress_events);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_DownloadVerifyReplace50MiB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
