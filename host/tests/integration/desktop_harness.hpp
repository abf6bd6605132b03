#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tessil::integration {

using nlohmann::json;

/// What a finished helper program left: its exit code and standard output.
struct Captured {
  int exit_code = -1;
  std::string out;
};

/// Runs `argv` with `env` added to this process's environment and waits for it.
Captured run_program(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env = {});

/// A virtual X display (Xvfb on a free display number) with openbox managing it; one per test
/// program, stopped by process id at the end.
class VirtualDisplay {
 public:
  static VirtualDisplay& shared();
  ~VirtualDisplay();
  const std::string& name() const { return name_; }  ///< ":N"
  /// Runs an X tool (wmctrl, xprop, xdotool) on this display.
  Captured x_tool(const std::vector<std::string>& argv) const;
  /// Asks the window's client to close it, as the window manager's close button does.
  void request_close(unsigned long window_id) const;

 private:
  VirtualDisplay();
  pid_t xvfb_ = -1;
  pid_t openbox_ = -1;
  std::string name_;
};

/// A fresh private set of home, XDG and runtime folders; the caller removes it.
std::filesystem::path make_run_folders();

// Starts `argv` with exactly `env`; its standard output and error go to the given descriptors
// (or stay), and each (from, to) pair of `dups` is duplicated into the child.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int out_fd = -1,
            int err_fd = -1, std::vector<std::pair<int, int>> dups = {});

/// One run of a desktop binary with its own temporary home and XDG folders (private, removed
/// afterwards), its output kept in files, and a client for its test-driver socket.
class DesktopProcess {
 public:
  struct Options {
    std::filesystem::path binary;
    bool with_display = true;
    /// Reuse another run's folders (a restart); a fresh set when empty.
    std::filesystem::path folders;
    /// Open and connect to the test driver (a second copy must not take the first one's).
    bool driver = true;
    /// Added to the program's environment.
    std::map<std::string, std::string> env = {};
  };

  explicit DesktopProcess(Options options);
  ~DesktopProcess();
  DesktopProcess(const DesktopProcess&) = delete;
  DesktopProcess& operator=(const DesktopProcess&) = delete;

  /// The driver's answer {"ok":…} to one request (an "id" is added).
  json request(json request);
  /// The value of a successful request; throws with the error text otherwise.
  json value(json request);
  /// Runs an async function body in `window` (in the script world `world`, the page's own when
  /// empty) and returns its result.
  json eval(const std::string& window, const std::string& body, const std::string& world = {});
  json windows();
  /// Connects to the driver of the copy that a relaunch put in this run's place (it inherits the
  /// environment, so it listens at the same path).
  void reconnect();
  std::optional<json> window(const std::string& label);

  /// Polls `check` until it holds; false after `timeout`.
  static bool wait_until(const std::function<bool()>& check,
                         std::chrono::milliseconds timeout = std::chrono::seconds(20));
  /// Waits for the process to end; its exit code, or none after `timeout`.
  std::optional<int> wait_exit(std::chrono::milliseconds timeout = std::chrono::seconds(20));

  std::string out() const;
  std::string err() const;
  std::vector<std::string> err_lines() const;
  const std::filesystem::path& folders() const { return folders_; }
  std::filesystem::path data_home() const { return folders_ / "data"; }
  std::filesystem::path home() const { return folders_ / "home"; }
  pid_t pid() const { return pid_; }
  /// The X ids of this run's windows titled `title`, mapped or not unless `only_visible`.
  std::vector<unsigned long> x_windows(const std::string& title, bool only_visible = false) const;

 private:
  void connect(bool watch_exit = true);

  Options options_;
  std::filesystem::path folders_;
  bool owns_folders_ = false;
  pid_t pid_ = -1;
  std::optional<int> exit_code_;
  int socket_ = -1;
  std::string pending_;
  long next_id_ = 1;
};

/// `app.eval`, or null while the window is missing or its page cannot answer (loading, closing):
/// for polling with `DesktopProcess::wait_until`.
inline json page_eval(DesktopProcess& app, const std::string& window, const std::string& body) {
  try {
    return app.eval(window, body);
  } catch (const std::exception&) {
    return nullptr;
  }
}

/// The window page's path, or "" while it cannot answer.
inline std::string path_of(DesktopProcess& app, const std::string& window) {
  auto path = page_eval(app, window, "return location.pathname");
  return path.is_string() ? path.get<std::string>() : "";
}

}  // namespace tessil::integration
