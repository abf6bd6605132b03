/*
 * Stores log lines in one list, each flagged as error or standard output, and answers queries by
 * filtering that list. One mutex guards it, so threads may log while a test reads; readers get
 * copies that later lines do not change.
 */
#include "platform/headless/capturing_log.hpp"

namespace tessil::headless {

void CapturingLog::out(std::string_view line) {
  std::lock_guard lock(mutex_);
  // The view may not outlive the call, so the text is copied.
  lines_.push_back(Line{false, std::string(line)});
}

void CapturingLog::err(std::string_view line) {
  std::lock_guard lock(mutex_);
  lines_.push_back(Line{true, std::string(line)});
}

std::vector<std::string> CapturingLog::out_lines() {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& line : lines_) if (!line.is_err) out.push_back(line.text);
  return out;
}

std::vector<std::string> CapturingLog::err_lines() {
  std::lock_guard lock(mutex_);
  std::vector<std::string> err;
  for (const auto& line : lines_) if (line.is_err) err.push_back(line.text);
  return err;
}

std::vector<CapturingLog::Line> CapturingLog::lines() {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool CapturingLog::has_out(std::string_view text) {
  std::lock_guard lock(mutex_);
  for (const auto& line : lines_) {
    // Matches any part of the line, case included; an empty `text` matches any stdout line.
    if (!line.is_err && line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

void CapturingLog::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace tessil::headless
