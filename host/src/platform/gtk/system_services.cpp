#include "platform/gtk/system_services.hpp"

#include <spawn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace tessil::gtk {

Result<std::filesystem::path> SystemProcess::current_exe() {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return fail(error.message());
  return path;
}

Status SystemProcess::spawn(const std::filesystem::path& path, const std::vector<std::string>& args,
                            const std::filesystem::path& cwd, const std::map<std::string, std::string>& env) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string_view text(*entry);
    auto name = std::string(text.substr(0, text.find('=')));
    if (!env.contains(name)) environment.emplace_back(text);
  }
  for (const auto& [name, value] : env) environment.push_back(name + "=" + value);
  std::vector<std::string> argv_text{path.string()};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv, envp;
  for (auto& arg : argv_text) argv.push_back(arg.data());
  argv.push_back(nullptr);
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  pid_t pid = 0;
  int error = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return fail(std::strerror(error));
  return {};
}

void SystemProcess::exit(int code) {
  std::fflush(nullptr);
  std::_Exit(code);
}

Status MissingServices::register_shortcut(const Combination& combination) {
  return fail("global shortcuts are not available in this build: " + to_string(combination));
}

Status MissingServices::enable() { return fail("start at login is not available in this build"); }
Result<bool> MissingServices::is_enabled() { return fail("start at login is not available in this build"); }
Status MissingServices::disable() { return fail("start at login is not available in this build"); }

}  // namespace tessil::gtk
