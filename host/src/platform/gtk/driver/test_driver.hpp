#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "lib/platform/services.hpp"
#include "platform/gtk/desktop_shell.hpp"

namespace tessil::gtk {

/// Keeps the addresses pages asked to open instead of opening them.
class RecordingUrlOpener : public UrlOpener {
 public:
  Status open(const std::string& url) override;
  std::vector<std::string> opened();

 private:
  std::mutex mutex_;
  std::vector<std::string> opened_;
};

/// The test builds' control socket: JSON lines on a Unix socket, one request per line, each
/// answered by one line that echoes its "id". Operations: invoke (through the same bridge as a
/// page of the window), windows, eval (an async function body in a window) and opened_urls.
class TestDriver {
 public:
  /// Listens at the path in the driver's environment variable; none when it is unset.
  static std::unique_ptr<TestDriver> from_environment(DesktopShell& shell, RecordingUrlOpener& opener, LogSink& log);
  ~TestDriver();

 private:
  TestDriver(DesktopShell& shell, RecordingUrlOpener& opener, int listener);
  void serve();
  void handle(int connection, const std::string& line);
  void handle_request(int connection, const std::string& line);
  void reply(int connection, const std::string& line);

  DesktopShell& shell_;
  RecordingUrlOpener& opener_;
  int listener_;
  std::mutex mutex_;  // guards writes and the connection list
  std::vector<int> connections_;
  std::vector<std::thread> readers_;
  std::thread acceptor_;
};

}  // namespace tessil::gtk
