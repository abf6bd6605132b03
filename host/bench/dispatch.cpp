// Command bridge costs: how long `Bridge::handle` holds its caller (it only posts), a full
// round trip of a cheap command, and the bounded parser on a large argument object.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "lib/json/bounded_parser.hpp"
#include "platform/headless/headless_app.hpp"

namespace {

using namespace tessil;
using Clock = std::chrono::steady_clock;

double percentile_us(std::vector<double> samples, double p) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  auto index = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1));
  return samples[index];
}

void report(benchmark::State& state, const std::vector<double>& samples) {
  state.counters["p50_us"] = percentile_us(samples, 0.50);
  state.counters["p99_us"] = percentile_us(samples, 0.99);
}

// A cheap body like the real `activate_app` without a `main` window: one lookup, nothing found.
void install_cheap_body(headless::HeadlessApp& host) {
  host.app.dispatcher().set_body("activate_app", [](const CommandCall& call) {
    if (auto main = call.app.shell().find("main")) (void)call.app.shell().show(*main);
    return CommandOutcome::done();
  });
}

void BM_HandleReturnsWhilePoolIsBusy(benchmark::State& state) {
  headless::HeadlessApp host;
  install_cheap_body(host);
  std::atomic<bool> release = false;
  std::atomic<int> sleeping = 0;
  host.app.dispatcher().set_body("focus_last_map_smart", [&](const CommandCall&) {
    ++sleeping;
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return CommandOutcome::done();
  });
  WindowRef caller{1, "main"};
  std::atomic<std::size_t> answered = 0;
  AnswerFn count = [&](Answer) { ++answered; };
  for (std::size_t i = 0; i < App::kPoolThreads; ++i) {
    host.app.bridge().handle(caller, true, "focus_last_map_smart", ArgPayload{}, count);
  }
  while (sleeping < static_cast<int>(App::kPoolThreads)) std::this_thread::yield();

  std::vector<double> samples;
  std::size_t sent = App::kPoolThreads;
  const ArgPayload args{};
  for (auto _ : state) {
    auto start = Clock::now();
    host.app.bridge().handle(caller, true, "activate_app", args, count);
    samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    ++sent;
  }
  release = true;
  while (answered < sent) std::this_thread::yield();
  report(state, samples);
}
BENCHMARK(BM_HandleReturnsWhilePoolIsBusy)->Iterations(20000);

void BM_RoundTripOfACheapCommand(benchmark::State& state) {
  headless::HeadlessApp host;
  install_cheap_body(host);
  WindowRef caller{1, "main"};
  std::vector<double> samples;
  for (auto _ : state) {
    auto start = Clock::now();
    auto answer = host.invoke(caller, "activate_app");
    samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    benchmark::DoNotOptimize(answer);
  }
  report(state, samples);
}
BENCHMARK(BM_RoundTripOfACheapCommand)->Iterations(20000);

std::string one_mebibyte_object() {
  std::string text = "{\"key\":\"shortcut_configuration\",\"value\":{";
  for (int i = 0; text.size() < (1u << 20); ++i) {
    if (i > 0) text += ',';
    text += "\"entry" + std::to_string(i) + "\":{\"shortcut\":\"mod+shift+KeyP\",\"isGlobal\":true,\"n\":" +
            std::to_string(i * 1.5) + "}";
  }
  return text + "}}";
}

// A 1 MiB value made of large texts, like a stored note or an inline image.
std::string one_mebibyte_of_texts() {
  std::string text = "{\"key\":\"k\",\"value\":[";
  for (int i = 0; text.size() < (1u << 20); ++i) {
    if (i > 0) text += ',';
    text += '"' + std::string(16 * 1024, 'x') + '"';
  }
  return text + "]}";
}

// The time to read is what the bridge waits for before a call can start; dropping the tree
// happens once the call is over, so it is given apart (release_ms).
void parse_repeatedly(benchmark::State& state, const std::string& text) {
  double released_ms = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    auto parsed = parse_bounded_json(text);
    auto read = Clock::now();
    if (!parsed) state.SkipWithError(parsed.error().c_str());
    benchmark::DoNotOptimize(parsed);
    parsed = fail("dropped");
    released_ms += std::chrono::duration<double, std::milli>(Clock::now() - read).count();
    state.SetIterationTime(std::chrono::duration<double>(read - start).count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["release_ms"] = released_ms / static_cast<double>(state.iterations());
}

// Worst case: ~17,000 small objects of four members each.
void BM_BoundedParserOneMebibyteOfSmallObjects(benchmark::State& state) { parse_repeatedly(state, one_mebibyte_object()); }
BENCHMARK(BM_BoundedParserOneMebibyteOfSmallObjects)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BoundedParserOneMebibyteOfTexts(benchmark::State& state) { parse_repeatedly(state, one_mebibyte_of_texts()); }
BENCHMARK(BM_BoundedParserOneMebibyteOfTexts)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
