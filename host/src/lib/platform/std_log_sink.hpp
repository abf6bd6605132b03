#pragma once

#include <mutex>

#include "lib/platform/services.hpp"

namespace tessil {

/// Writes lines to the process's standard output and error.
class StdLogSink : public LogSink {
 public:
  void out(std::string_view line) override;
  void err(std::string_view line) override;

 private:
  std::mutex mutex_;
};

/// Drops every line; for benchmarks that measure work, not logging.
class DiscardingLogSink : public LogSink {
 public:
  void out(std::string_view) override {}
  void err(std::string_view) override {}
};

}  // namespace tessil
