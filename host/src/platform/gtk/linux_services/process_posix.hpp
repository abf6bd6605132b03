#pragma once

#include "lib/platform/services.hpp"

namespace tessil::gtk {

/// This process and new ones, with posix_spawn. Spawned processes are reaped on a thread of
/// their own, so none lingers as a zombie.
class PosixProcess : public Process {
 public:
  PosixProcess();
  /// The real path of this executable (/proc/self/exe) as it was when this process started: an
  /// installed update replaces the file, after which the link names a deleted file.
  Result<std::filesystem::path> current_exe() override { return exe_at_start_; }
  Status spawn(const std::filesystem::path& path, const std::vector<std::string>& args,
               const std::filesystem::path& cwd, const std::map<std::string, std::string>& env) override;
  /// Spawns the copy with the read end of a pipe named by TESSIL_RESTART_HANDOVER_FD; the write
  /// end stays open in this process (close-on-exec) until it ends, which is the copy's signal.
  Status spawn_replacement(const std::filesystem::path& path, const std::vector<std::string>& args) override;
  void exit(int code) override;

 private:
  Result<std::filesystem::path> exe_at_start_;
};

}  // namespace tessil::gtk
