/*
 * Copies the process environment into a map and passes it, with the current working folder, to
 * spawn for a replacement copy. If that folder cannot be read, nothing is started.
 */
#include <unistd.h>

#include "lib/platform/environment.hpp"
#include "lib/platform/services.hpp"

extern char** environ;

namespace tessil {

std::map<std::string, std::string> current_environment() {
  std::map<std::string, std::string> env;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    std::string_view text(*entry);
    // Splits at the first equals sign, so A=b=c gives A the value b=c.
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) continue;
    env.emplace(std::string(text.substr(0, equals)), std::string(text.substr(equals + 1)));
  }
  return env;
}

Status Process::spawn_replacement(const std::filesystem::path& path, const std::vector<std::string>& args) {
  std::error_code error;
  auto cwd = std::filesystem::current_path(error);
  if (error) return fail(error.message());
  return spawn(path, args, cwd, current_environment());
}

}  // namespace tessil
