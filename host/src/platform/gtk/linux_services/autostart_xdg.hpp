#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/platform/services.hpp"

namespace tessil::gtk {

/// Start at login through an XDG autostart entry, `tessil.desktop` in
/// $XDG_CONFIG_HOME/autostart, that runs this executable with the launch arguments.
class XdgAutostart : public Autostart {
 public:
  XdgAutostart(DataDirs& dirs, Process& process, std::vector<std::string> launch_args = {});

  /// Given while the application is built.
  void set_launch_args(std::vector<std::string> args);

  /// Writes the entry atomically (temporary file, fsync, rename, fsync of the folder).
  Status enable() override;
  /// True when the entry exists and neither hides nor disables itself.
  Result<bool> is_enabled() override;
  Status disable() override;

 private:
  Result<std::filesystem::path> entry_path();

  DataDirs& dirs_;
  Process& process_;
  std::mutex mutex_;
  std::vector<std::string> launch_args_;
};

/// One argument of an entry's Exec line: quoted and escaped when it holds a reserved character
/// (always when `quote` is set), with "%" doubled, and written as a desktop-entry string value.
std::string exec_argument(std::string_view arg, bool quote = false);

/// The text of the autostart entry for `exe` with `args`.
std::string autostart_entry(const std::filesystem::path& exe, const std::vector<std::string>& args);

}  // namespace tessil::gtk
