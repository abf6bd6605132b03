#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_app.hpp"
#include "support/temp_home.hpp"

namespace tessil::testing {

/// A window as a test case lays it out before the operation runs.
struct WindowSetup {
  std::string label;
  std::string route = "/";
  bool visible = true;
  bool minimized = false;
  std::optional<headless::HeadlessShell::Request> failing{};  ///< this request fails with "unreadable"
};

/// The headless host with the window commands installed, plus helpers to lay out windows and
/// read what the shell was asked since a mark.
class WindowsTest : public TempHome {
 protected:
  void SetUp() override;
  void TearDown() override;

  App& app() { return host->app; }
  headless::HeadlessShell& shell() { return host->shell; }

  WindowRef open(const WindowSetup& setup);
  void open_all(const std::vector<WindowSetup>& setups);

  /// Starts counting shell requests and log lines from now.
  void mark();
  /// Requests since the mark, each as "op label" or "op label detail".
  std::vector<std::string> ops();
  /// Requests since the mark on one window, each as "op" or "op detail".
  std::vector<std::string> ops_on(const std::string& label);
  std::vector<headless::ShellOp> raw_ops();
  std::vector<std::string> lines();
  /// Scripts evaluated in `label` since the mark.
  std::vector<std::string> scripts_in(const std::string& label);

  std::unique_ptr<headless::HeadlessApp> host;

 private:
  std::size_t ops_mark_ = 0;
  std::size_t lines_mark_ = 0;
};

}  // namespace tessil::testing
