/*
 * Writes each line and its line break in one call, then flushes, under one mutex per sink that
 * both streams share, so threads using the same sink do not mix lines.
 */
#include "lib/platform/std_log_sink.hpp"

#include <cstdio>
#include <string>

namespace tessil {

namespace {
void write_line(std::FILE* stream, std::string_view line) {
  std::string text(line);
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}
}  // namespace

void StdLogSink::out(std::string_view line) {
  std::lock_guard lock(mutex_);
  write_line(stdout, line);
}

void StdLogSink::err(std::string_view line) {
  std::lock_guard lock(mutex_);
  write_line(stderr, line);
}

}  // namespace tessil
