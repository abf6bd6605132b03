#pragma once

#include <string>

#include "lib/platform/hot_keys.hpp"
#include "lib/platform/services.hpp"

namespace tessil::gtk {

/// This process: its executable, new detached processes and the exit.
class SystemProcess : public Process {
 public:
  Result<std::filesystem::path> current_exe() override;
  Status spawn(const std::filesystem::path& path, const std::vector<std::string>& args,
               const std::filesystem::path& cwd, const std::map<std::string, std::string>& env) override;
  void exit(int code) override;
};

/// Stands in for a service this build does not provide: every request fails with a text that
/// says so, and the single-instance guard always makes this copy the primary.
class MissingServices : public HotKeyService, public Autostart, public SingleInstance {
 public:
  void set_handler(Handler) override {}
  Status register_shortcut(const Combination& combination) override;
  Status unregister_all() override { return {}; }

  Status enable() override;
  Result<bool> is_enabled() override;
  Status disable() override;

  Result<Role> acquire(SecondStart) override { return Role::Primary; }
  void release() override {}
};

}  // namespace tessil::gtk
