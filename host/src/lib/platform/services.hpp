#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/core/result.hpp"

namespace tessil {

/// Start of the executable at the user's login, with the launch arguments given while the
/// application is built.
class Autostart {
 public:
  virtual ~Autostart() = default;
  virtual Status enable() = 0;
  virtual Result<bool> is_enabled() = 0;
  virtual Status disable() = 0;
};

/// Keeps one running copy per user. The first copy becomes the primary and is told, on its main
/// thread, about every later start; a later copy learns that it is secondary and ends.
class SingleInstance {
 public:
  enum class Role { Primary, Secondary };
  using SecondStart = std::function<void(std::vector<std::string> args, std::string cwd)>;

  virtual ~SingleInstance() = default;
  virtual Result<Role> acquire(SecondStart on_second_start) = 0;
  virtual void release() = 0;
};

/// The running process and new ones.
class Process {
 public:
  virtual ~Process() = default;
  virtual Result<std::filesystem::path> current_exe() = 0;
  /// Starts `path` detached, without waiting for it.
  virtual Status spawn(const std::filesystem::path& path, const std::vector<std::string>& args,
                       const std::filesystem::path& cwd, const std::map<std::string, std::string>& env) = 0;
  /// Starts a new copy of the executable at `path` to take this process's place, with `args`,
  /// this process's working folder and environment. A platform whose single-instance guard would
  /// turn the copy away while this process still runs makes the copy wait for this one to end;
  /// the caller therefore ends soon after. This default simply spawns.
  virtual Status spawn_replacement(const std::filesystem::path& path, const std::vector<std::string>& args);
  /// Flushes standard output and error, then ends the process with `code`.
  virtual void exit(int code) = 0;
};

/// Time as the host sees it; tests substitute a virtual clock so no test sleeps.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual void sleep_for(std::chrono::milliseconds duration) = 0;
  virtual std::chrono::system_clock::time_point now_utc() = 0;
};

/// Short plain threads (a press, a delayed focus follow-up, the smart focus) are started only
/// through this, so tests can run them when they choose and refuse a start.
class ThreadLauncher {
 public:
  virtual ~ThreadLauncher() = default;
  virtual Status start(std::string name, std::function<void()> body) = 0;
};

/// Where the host's diagnostic lines go. Each call writes one whole line (the line break is
/// added here), atomically with respect to other lines, and flushes it.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void out(std::string_view line) = 0;
  virtual void err(std::string_view line) = 0;
};

/// The per-user folders the host uses.
class DataDirs {
 public:
  virtual ~DataDirs() = default;
  /// The folder for local application data: $XDG_DATA_HOME when absolute, else
  /// $HOME/.local/share; none when neither is usable.
  virtual std::optional<std::filesystem::path> local_app_data() = 0;
  virtual std::optional<std::filesystem::path> config_home() = 0;
  virtual std::optional<std::filesystem::path> runtime_dir() = 0;
};

/// The system clipboard's text, for the pages' clipboard commands. Both calls are made on the
/// shell's main thread. Texts travel exactly as they are: nothing is trimmed or converted, since
/// the pages compare them with what they wrote.
class Clipboard {
 public:
  using TextReceiver = std::function<void(Result<std::string>)>;

  virtual ~Clipboard() = default;
  /// Asks the clipboard's owner (often another program) for its text; `done` receives it on the
  /// main thread, or "Clipboard holds no text".
  virtual void read_text(TextReceiver done) = 0;
  virtual Status write_text(const std::string& text) = 0;
};

inline constexpr std::string_view kClipboardHoldsNoText = "Clipboard holds no text";

/// Opens an address in the user's default browser.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual Status open(const std::string& url) = 0;
};

}  // namespace tessil
