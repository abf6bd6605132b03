#include "platform/gtk/linux_services/process_posix.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <thread>

#include "lib/platform/environment.hpp"
#include "platform/gtk/linux_services/restart_handover.hpp"
#include "platform/gtk/linux_services/unique_fd.hpp"
#include "storage/manager/storage_error.hpp"

namespace tessil::gtk {

namespace {

// Starts `path` and reaps it in the background. `keep_fd`, when set, is inherited by the child
// under its own number; every other descriptor this host opens is close-on-exec.
Status spawn_detached(const std::filesystem::path& path, const std::vector<std::string>& args,
                      const std::filesystem::path& cwd, const std::map<std::string, std::string>& env,
                      int keep_fd = -1) {
  std::vector<std::string> argv_text{path.string()};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& arg : argv_text) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_text;
  for (const auto& [name, value] : env) env_text.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (auto& entry : env_text) envp.push_back(entry.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  if (int error = posix_spawn_file_actions_init(&actions); error != 0) return fail(describe_errno(error));
  int error = posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  // Duplicating a descriptor onto itself clears its close-on-exec flag in the child only.
  if (error == 0 && keep_fd >= 0) error = posix_spawn_file_actions_adddup2(&actions, keep_fd, keep_fd);
  pid_t pid = 0;
  if (error == 0) error = posix_spawn(&pid, argv_text[0].c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return fail(describe_errno(error));
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return {};
}

Result<std::filesystem::path> read_own_exe() {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return fail(describe_errno(error.value()));
  return path;
}

}  // namespace

PosixProcess::PosixProcess() : exe_at_start_(read_own_exe()) {}

Status PosixProcess::spawn(const std::filesystem::path& path, const std::vector<std::string>& args,
                           const std::filesystem::path& cwd, const std::map<std::string, std::string>& env) {
  return spawn_detached(path, args, cwd, env);
}

Status PosixProcess::spawn_replacement(const std::filesystem::path& path, const std::vector<std::string>& args) {
  std::error_code cwd_error;
  auto cwd = std::filesystem::current_path(cwd_error);
  if (cwd_error) return fail(describe_errno(cwd_error.value()));
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return fail(describe_errno(errno));
  UniqueFd read_end(ends[0]);
  auto env = current_environment();
  env[kRestartHandoverVariable] = std::to_string(read_end.get());
  auto spawned = spawn_detached(path, args, cwd, env, read_end.get());
  // The write end is this process's lifeline for the copy: it closes only when the process ends.
  // On failure nobody waits for it.
  if (!spawned) ::close(ends[1]);
  return spawned;
}

void PosixProcess::exit(int code) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  ::_exit(code);
}

}  // namespace tessil::gtk
