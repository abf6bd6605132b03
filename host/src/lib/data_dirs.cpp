/*
 * Resolves the per-user folders through a lookup function passed in by the caller, so the rules do
 * not depend on the real process environment.
 */
#include "lib/data_dirs.hpp"

#include <cstdlib>

namespace tessil {

EnvLookup process_env() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    // Copied because a later change to the environment may invalidate the pointer from `getenv`.
    return std::string(value);
  };
}

namespace {

std::optional<std::filesystem::path> absolute_var(const EnvLookup& env, const std::string& name) {
  auto value = env(name);
  // Unset, empty and relative values are treated alike: with `XDG_DATA_HOME=data` and
  // `HOME=/home/a`, the data folder is `/home/a/.local/share`.
  if (!value || value->empty()) return std::nullopt;
  std::filesystem::path path(*value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

std::optional<std::filesystem::path> xdg_or_home(const EnvLookup& env, const std::string& name,
                                                 const std::filesystem::path& under_home) {
  if (auto path = absolute_var(env, name)) return path;
  if (auto home = absolute_var(env, "HOME")) return *home / under_home;
  return std::nullopt;
}

}  // namespace

XdgDirs resolve_xdg_dirs(const EnvLookup& env) {
  return XdgDirs{
      .data_home = xdg_or_home(env, "XDG_DATA_HOME", ".local/share"),
      .config_home = xdg_or_home(env, "XDG_CONFIG_HOME", ".config"),
      .runtime_dir = absolute_var(env, "XDG_RUNTIME_DIR"),
  };
}

}  // namespace tessil
