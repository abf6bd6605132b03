// Embedded assets at the size of a full front-end build: packing, building the index at start,
// decompressing the largest file, serving a page with its scripts and style sheets, one path
// lookup, and what fetching every file once leaves resident. The build is synthetic, made here
// in a temporary folder with the shape of a large production build: 11,037 files, about 74 MB,
// the largest a 7.7 MB script.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "config/assets/asset_server.hpp"
#include "config/assets/asset_table.hpp"
#include "pack.hpp"
#include "support/script_text.hpp"

namespace {

namespace fs = std::filesystem;
using namespace tessil;

// One lazily built instance feeds every benchmark: a synthetic folder is written to disk, packed
// into a byte blob and parsed into a table, and the benchmarks then read that blob or table
// without changing them. The first benchmark to run triggers this work before its own timed loop,
// so no loop's time includes it. File names, sizes and contents come from one seeded generator, so
// the order of the generating calls is part of the result.
constexpr std::string_view kLargest = "/static/js/272609.7b6fe916.js";

class SyntheticBuild {
 public:
  // The fixed seed draws the same names, sizes and bytes on each run, so figures from different
  // runs compare.
  SyntheticBuild() : rng_(20261217) {
    // The process id keeps two runs at the same time out of each other's folder.
    folder_ = fs::temp_directory_path() / ("tessil-bench-assets-" + std::to_string(::getpid()));
    fs::create_directories(folder_ / "static/js");
    make();
  }
  ~SyntheticBuild() {
    std::error_code ignored;
    // The overload with an error code reports a failed removal there instead of throwing out of
    // the destructor.
    fs::remove_all(folder_, ignored);
  }

  const fs::path& folder() const { return folder_; }
  std::size_t files() const { return files_; }
  std::uint64_t raw_bytes() const { return raw_bytes_; }
  const std::vector<std::string>& entry_scripts() const { return entry_scripts_; }
  const std::vector<std::string>& style_sheets() const { return style_sheets_; }

 private:
  std::string hex(int digits) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < digits; ++i) text += kHex[rng_() % 16];
    return text;
  }

  std::string text(std::size_t size, int phrases) { return bench::script_text(rng_, size, phrases); }

  // Random bytes hardly compress, much like the already compressed data in a real PNG.
  std::string noise(std::size_t size) {
    std::string out(size, '\0');
    for (auto& c : out) c = static_cast<char>(rng_());
    return out;
  }

  void write(const std::string& path, const std::string& bytes) {
    // The leading slash has to go: joining a folder with an absolute path drops the folder, so
    // "/index.html" would land in the file system's root. Only `static/js` was created, so a path
    // in another subfolder could not be opened.
    std::ofstream(folder_ / path.substr(1), std::ios::binary) << bytes;
    raw_bytes_ += bytes.size();
    ++files_;
  }

  void make() {
    // Scripts: four entry scripts, 5,490 chunks and 14 player loaders.
    struct Script {
      std::string path;
      std::size_t size;
      bool has_map;
    };
    // Order matters here: index 0 must be the largest script, since it gets the fixed map size
    // below, and the first four become the entry scripts.
    std::vector<Script> scripts = {{std::string(kLargest), 7'691'241, true},
                                   {"/static/js/21373." + hex(8) + ".js", 1'200'000, true},
                                   {"/static/js/591867." + hex(8) + ".js", 800'000, false},
                                   {"/static/js/main." + hex(8) + ".js", 1'000'000, true}};
    for (int i = 0; i < 5490 + 14; ++i) {
      // The number alone makes each name unique, from 1000 up to 39521 in steps of 7; sizes run
      // from 300 to 2,699 bytes.
      scripts.push_back({"/static/js/" + std::to_string(1000 + i * 7) + "." + hex(8) + ".chunk.js",
                         300 + rng_() % 2400, true});
    }
    for (int i = 0; i < 4; ++i) entry_scripts_.push_back(scripts[static_cast<std::size_t>(i)].path);

    // Source maps: about 50.5 MB in all, none larger than the largest script.
    constexpr std::size_t kMapsTotal = 50'554'897, kLargestMap = 7'400'000;
    std::size_t other_scripts = 0;
    for (std::size_t i = 1; i < scripts.size(); ++i) other_scripts += scripts[i].has_map ? scripts[i].size : 0;
    // Shares what the largest map leaves, 43,154,897 bytes, among the other mapped scripts in
    // proportion to their size. These come to roughly 10.5 MB, so a map is about four times its
    // script, and the 1.2 MB script gets one of about 5 MB.
    const double scale = static_cast<double>(kMapsTotal - kLargestMap) / static_cast<double>(other_scripts);
    for (std::size_t i = 0; i < scripts.size(); ++i) {
      write(scripts[i].path, text(scripts[i].size, 6000));
      if (!scripts[i].has_map) continue;
      const auto map_size = i == 0 ? kLargestMap : static_cast<std::size_t>(static_cast<double>(scripts[i].size) * scale);
      write(scripts[i].path + ".map", "{\"version\":3,\"mappings\":\"" + text(map_size, 1500) + "\"}");
    }

    // Style sheets (the one of "591867" without a map), images and the page.
    const std::pair<const char*, std::size_t> sheets[] = {
        {"21373", 600'000}, {"272609", 300'000}, {"591867", 150'000}, {"main", 49'948}};
    for (const auto& [chunk, size] : sheets) {
      std::string path = "/static/js/";
      path.append(chunk).append(".").append(hex(8)).append(".css");
      style_sheets_.push_back(path);
      write(path, text(size, 300));
      // The view makes this a comparison of characters; two plain `const char*` would be compared
      // by address.
      if (std::string_view(chunk) != "591867") write(path + ".map", text(size, 1200));
    }
    // Top-level images, named by a content hash.
    auto image = [&](std::string_view extension) {
      std::string path = hex(16);
      path.insert(path.begin(), '/');
      return path.append(extension);
    };
    for (int i = 0; i < 11; ++i) write(image(".png"), noise(253'590));
    for (int i = 0; i < 3; ++i) write(image(".svg"), "<svg>" + text(11'990, 200) + "</svg>");
    write("/index.html", "<!doctype html><html lang=\"en\" id=\"app\">" + text(1'650, 200) + "</html>");
  }

  std::mt19937_64 rng_;
  fs::path folder_;
  std::size_t files_ = 0;
  std::uint64_t raw_bytes_ = 0;
  std::vector<std::string> entry_scripts_;
  std::vector<std::string> style_sheets_;
};

// Members are destroyed in reverse order, so the table goes before the bytes it was parsed from,
// and the folder is removed last.
struct Packed {
  SyntheticBuild build;
  std::vector<std::uint8_t> bytes;
  double pack_seconds = 0;
  AssetTable table;

  Packed() {
    // The build is already on disk here, as members are constructed before this body runs, so the
    // time covers packing alone.
    const auto started = std::chrono::steady_clock::now();
    bytes = packer::pack_folder(build.folder()).value();
    pack_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    table = AssetTable::parse(bytes).value();
  }
};

Packed& packed() {
  static Packed instance;
  return instance;
}

// The first two fields of `statm` are the total and resident sizes in pages, hence the page size
// factor: 1,000 resident pages of 4,096 bytes give 4,096,000. An unreadable file gives 0.
std::size_t resident_bytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages_total = 0, pages_resident = 0;
  statm >> pages_total >> pages_resident;
  return pages_resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// The loop itself measures nothing of interest; the packing time is the `pack_s` counter, taken
// when the shared instance was built.
void BM_PackTheBuild(benchmark::State& state) {
  auto& p = packed();  // packed once, on first use
  for (auto _ : state) benchmark::DoNotOptimize(p.bytes.data());
  state.counters["files"] = static_cast<double>(p.build.files());
  state.counters["raw_MB"] = static_cast<double>(p.build.raw_bytes()) / 1e6;
  state.counters["packed_MB"] = static_cast<double>(p.bytes.size()) / 1e6;
  state.counters["pack_s"] = p.pack_seconds;
}
BENCHMARK(BM_PackTheBuild)->Iterations(1);

void BM_BuildTheIndexAtStart(benchmark::State& state) {
  auto& p = packed();
  for (auto _ : state) {
    // Each pass also drops its table, so the time includes releasing the index.
    auto table = AssetTable::parse(p.bytes);
    benchmark::DoNotOptimize(table);
  }
}
BENCHMARK(BM_BuildTheIndexAtStart)->Unit(benchmark::kMillisecond);

void BM_DecompressTheLargestFile(benchmark::State& state) {
  auto& p = packed();
  for (auto _ : state) {
    auto bytes = p.table.get(kLargest);
    // This size must match the one given to the first script in `make`.
    if (!bytes || bytes->size() != 7'691'241) state.SkipWithError("largest file did not decompress");
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_DecompressTheLargestFile)->Unit(benchmark::kMillisecond);

void BM_ServeThePageWithItsScriptsAndSheets(benchmark::State& state) {
  auto& p = packed();
  // Nine requests in all, the page, four scripts and four sheets, answered one after another; the
  // reported time is for the whole set and includes the largest script.
  std::vector<std::string> requests = {"/"};
  for (const auto& path : p.build.entry_scripts()) requests.push_back(path);
  for (const auto& path : p.build.style_sheets()) requests.push_back(path);
  for (auto _ : state) {
    for (const auto& request : requests) {
      auto answer = serve(p.table, request);
      if (!answer) state.SkipWithError(answer.error().c_str());
      benchmark::DoNotOptimize(answer);
    }
  }
}
BENCHMARK(BM_ServeThePageWithItsScriptsAndSheets)->Unit(benchmark::kMillisecond);

void BM_LookUpOnePath(benchmark::State& state) {
  auto& p = packed();
  std::vector<std::string> paths;
  for (const auto& entry : p.table.iterate()) paths.emplace_back(entry.path);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(p.table.contains(paths[i]));
    // 7,919 is prime and does not divide 11,037, so the walk (0, 7919, 4801, 1683 and so on)
    // reaches each path once before it repeats, while jumping about rather than following the
    // table's order.
    i = (i + 7919) % paths.size();
  }
}
BENCHMARK(BM_LookUpOnePath);

void BM_ResidentGrowthAfterFetchingEveryFile(benchmark::State& state) {
  auto& p = packed();
  // Taken after `packed()`, so the memory of building and packing is not counted as growth.
  const auto before = resident_bytes();
  for (auto _ : state) {
    for (const auto& entry : p.table.iterate()) {
      auto bytes = p.table.get(entry.path);
      benchmark::DoNotOptimize(bytes);
    }
  }
  // Both sizes become doubles before the subtraction, because an unsigned difference would wrap to
  // a huge number if the resident size had shrunk.
  state.counters["growth_MB"] = (static_cast<double>(resident_bytes()) - static_cast<double>(before)) / 1e6;
}
BENCHMARK(BM_ResidentGrowthAfterFetchingEveryFile)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
