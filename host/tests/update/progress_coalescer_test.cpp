/*
 * Drives ProgressCoalescer with made-up time points, so nothing sleeps. Byte counts go in through
 * add and come out as fewer reports when 64 KiB have gathered, when the oldest bytes have waited
 * 50 ms, or on flush.
 */
#include "platform/gtk/update/progress_coalescer.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace tessil::update {
namespace {

using namespace std::chrono_literals;

struct Coalescing : testing::Test {
  std::vector<std::size_t> reports;
  ProgressCoalescer coalescer{[this](std::size_t bytes) { reports.push_back(bytes); }};
  ProgressCoalescer::Clock::time_point t0{};
};

TEST_F(Coalescing, ReportsOncePer64KiB) {
  // All adds share one time, so only size can trigger: four reads of 16 KiB fill one report, and
  // 64 reads make 16.
  for (int i = 0; i < 64; ++i) coalescer.add(16 * 1024, t0);  // 1 MiB in network-sized reads
  EXPECT_EQ(reports, std::vector<std::size_t>(16, 64 * 1024));
}

TEST_F(Coalescing, ReportsBytesThatWaited50ms) {
  coalescer.add(1000, t0);
  coalescer.tick(t0 + 49ms);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(coalescer.due_in(t0 + 49ms), ProgressCoalescer::Clock::duration(1ms));
  // Later bytes do not restart the wait: it runs from the first 1000, so all 1500 are due at 50
  // ms.
  coalescer.add(500, t0 + 49ms);
  coalescer.tick(t0 + 50ms);
  EXPECT_EQ(reports, std::vector<std::size_t>{1500});
  EXPECT_FALSE(coalescer.due_in(t0 + 50ms));
  // A slow trickle still reports at least every 50 ms.
  coalescer.add(10, t0 + 60ms);
  // 51 ms after the first 10 bytes, so add reports by itself without a tick.
  coalescer.add(10, t0 + 111ms);
  EXPECT_EQ(reports, (std::vector<std::size_t>{1500, 20}));
}

TEST_F(Coalescing, FlushSendsTheRestAndCountsAddUp) {
  std::size_t total = 0;
  auto t = t0;
  // The adds span 18 ms, so time triggers nothing; 70000 and 131072 pass the size limit alone.
  for (std::size_t size : {7u, 70000u, 3u, 16384u, 1u, 131072u, 5u}) {
    coalescer.add(size, t += 3ms);
    total += size;
  }
  coalescer.flush();
  coalescer.flush();  // nothing left: no empty report
  EXPECT_EQ(std::accumulate(reports.begin(), reports.end(), std::size_t{0}), total);
  for (std::size_t report : reports) EXPECT_GT(report, 0u);
}

}  // namespace
}  // namespace tessil::update
