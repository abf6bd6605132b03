#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "lib/platform/services.hpp"

namespace tessil::headless {

/// Keeps every line, standard output and standard error apart, plus their common order.
class CapturingLog : public LogSink {
 public:
  struct Line {
    bool is_err;
    std::string text;
  };

  void out(std::string_view line) override;
  void err(std::string_view line) override;

  std::vector<std::string> out_lines();
  std::vector<std::string> err_lines();
  std::vector<Line> lines();
  /// Whether any stdout line contains `text`.
  bool has_out(std::string_view text);
  void clear();

 private:
  std::mutex mutex_;
  std::vector<Line> lines_;
};

}  // namespace tessil::headless
