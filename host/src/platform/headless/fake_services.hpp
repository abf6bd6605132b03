#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "lib/platform/hot_keys.hpp"
#include "lib/platform/services.hpp"

namespace tessil::headless {

/// The hot-key service in memory. Its refusals use the real service's text.
class FakeHotKeys : public HotKeyService {
 public:
  void set_handler(Handler handler) override;
  Status register_shortcut(const Combination& combination) override;
  Status unregister_all() override;

  /// Combinations another program holds; registering them is refused.
  void hold_elsewhere(const Combination& combination);
  /// The next unregister_all fails with `reason` (and unregisters nothing).
  void fail_next_unregister(std::string reason);
  /// Calls the handler as the real service does on a press or release.
  void press(const Combination& combination);
  void release(const Combination& combination);

  std::vector<Combination> registered();
  bool has_handler();

 private:
  std::mutex mutex_;
  Handler handler_;
  std::vector<Combination> registered_;
  std::vector<Combination> held_elsewhere_;
  std::optional<std::string> unregister_failure_;
};

class FakeAutostart : public Autostart {
 public:
  Status enable() override;
  Result<bool> is_enabled() override;
  Status disable() override;

  void set_launch_args(std::vector<std::string> args);
  std::vector<std::string> launch_args();
  void fail_enable(std::string reason);
  void fail_query(std::string reason);
  bool enabled();

 private:
  std::mutex mutex_;
  bool enabled_ = false;
  std::vector<std::string> launch_args_;
  std::optional<std::string> enable_failure_;
  std::optional<std::string> query_failure_;
};

class FakeSingleInstance : public SingleInstance {
 public:
  Result<Role> acquire(SecondStart on_second_start) override;
  void release() override;

  /// Makes the next acquire report that another copy runs.
  void make_secondary();
  /// What the running copy sees when the executable is started again.
  void simulate_second_start(std::vector<std::string> args, std::string cwd);
  bool released();

 private:
  std::mutex mutex_;
  SecondStart callback_;
  Role role_ = Role::Primary;
  bool released_ = false;
};

class FakeProcess : public Process {
 public:
  struct Spawned {
    std::filesystem::path path;
    std::vector<std::string> args;
    std::filesystem::path cwd;
    std::map<std::string, std::string> env;
  };

  Result<std::filesystem::path> current_exe() override;
  Status spawn(const std::filesystem::path& path, const std::vector<std::string>& args,
               const std::filesystem::path& cwd, const std::map<std::string, std::string>& env) override;
  /// Records the code and returns, so the test goes on.
  void exit(int code) override;

  void set_exe(Result<std::filesystem::path> exe);
  void fail_spawn(std::string reason);
  std::vector<Spawned> spawned();
  std::vector<int> exits();

 private:
  std::mutex mutex_;
  Result<std::filesystem::path> exe_ = std::filesystem::path("/opt/tessil/tessil");
  std::optional<std::string> spawn_failure_;
  std::vector<Spawned> spawned_;
  std::vector<int> exits_;
};

}  // namespace tessil::headless
