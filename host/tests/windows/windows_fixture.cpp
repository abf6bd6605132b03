/*
 * Drives a headless host for window tests and turns its recorded shell requests into strings that
 * tests can compare. A test lays out windows with open() or open_all(), calls mark(), runs the
 * operation, then reads what happened since. The readers of requests build on raw_ops(), which
 * cuts the recorded list at the mark; lines() does the same for the log. Until mark() is called
 * both marks are zero, so setup activity shows up too.
 */
#include "windows/windows_fixture.hpp"

#include "lib/windows/window_commands.hpp"

namespace tessil::testing {

void WindowsTest::SetUp() {
  TempHome::SetUp();
  host = std::make_unique<headless::HeadlessApp>();
  install_window_commands(host->app.dispatcher());
}

void WindowsTest::TearDown() {
  // The host goes first, while the temporary home set up before it is still in place.
  host.reset();
  TempHome::TearDown();
}

WindowRef WindowsTest::open(const WindowSetup& setup) {
  auto created = shell().create(setup.label, setup.route, setup.label + " title", WindowOptions{});
  if (!created) throw std::runtime_error(created.error());
  if (!setup.visible) (void)shell().hide(*created);
  if (setup.minimized) shell().minimize(setup.label);
  // Armed last, so the hide and minimize above run before the failure is set.
  if (setup.failing) shell().fail_request(setup.label, *setup.failing, "unreadable");
  return *created;
}

void WindowsTest::open_all(const std::vector<WindowSetup>& setups) {
  for (const auto& setup : setups) open(setup);
}

void WindowsTest::mark() {
  ops_mark_ = shell().ops().size();
  lines_mark_ = host->log.out_lines().size();
}

std::vector<headless::ShellOp> WindowsTest::raw_ops() {
  auto all = shell().ops();
  return {all.begin() + static_cast<std::ptrdiff_t>(ops_mark_), all.end()};
}

std::vector<std::string> WindowsTest::ops() {
  std::vector<std::string> out;
  // An "eval" on "main" with detail "x()" reads "eval main x()" here, "eval x()" in ops_on() and
  // "x()" in scripts_in().
  for (const auto& op : raw_ops()) out.push_back(op.op + " " + op.label + (op.detail.empty() ? "" : " " + op.detail));
  return out;
}

std::vector<std::string> WindowsTest::ops_on(const std::string& label) {
  std::vector<std::string> out;
  for (const auto& op : raw_ops()) {
    if (op.label == label) out.push_back(op.op + (op.detail.empty() ? "" : " " + op.detail));
  }
  return out;
}

std::vector<std::string> WindowsTest::lines() {
  auto all = host->log.out_lines();
  return {all.begin() + static_cast<std::ptrdiff_t>(lines_mark_), all.end()};
}

std::vector<std::string> WindowsTest::scripts_in(const std::string& label) {
  std::vector<std::string> out;
  for (const auto& op : raw_ops()) {
    if (op.op == "eval" && op.label == label) out.push_back(op.detail);
  }
  return out;
}

}  // namespace tessil::testing
