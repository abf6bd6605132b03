#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "lib/platform/services.hpp"

namespace tessil {

/// Reads one environment variable; an unset variable is std::nullopt.
using EnvLookup = std::function<std::optional<std::string>(const std::string&)>;

/// The process environment.
EnvLookup process_env();

/// The per-user folders of the XDG base-directory rules. A variable counts only when it
/// holds an absolute path; otherwise the default under $HOME applies, and without a usable
/// $HOME there is no folder.
struct XdgDirs {
  std::optional<std::filesystem::path> data_home;    ///< $XDG_DATA_HOME or $HOME/.local/share
  std::optional<std::filesystem::path> config_home;  ///< $XDG_CONFIG_HOME or $HOME/.config
  std::optional<std::filesystem::path> runtime_dir;  ///< $XDG_RUNTIME_DIR only (no default)
};

XdgDirs resolve_xdg_dirs(const EnvLookup& env);

/// `DataDirs` from the XDG rules, read from the environment at each request.
class XdgDataDirs : public DataDirs {
 public:
  explicit XdgDataDirs(EnvLookup env = process_env()) : env_(std::move(env)) {}

  std::optional<std::filesystem::path> local_app_data() override { return resolve_xdg_dirs(env_).data_home; }
  std::optional<std::filesystem::path> config_home() override { return resolve_xdg_dirs(env_).config_home; }
  std::optional<std::filesystem::path> runtime_dir() override { return resolve_xdg_dirs(env_).runtime_dir; }

 private:
  EnvLookup env_;
};

}  // namespace tessil
