/*
 * Starts the service as a child process and learns its address from the first line it prints, so
 * url() is usable as soon as the constructor returns. The destructor sends SIGTERM and waits for
 * the child to end.
 */
#include "integration/local_service.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace tessil::integration {

LocalService::LocalService() {
  const auto dir = std::filesystem::path(__FILE__).parent_path() / "../../../local-service";
  int out[2];
  if (::pipe(out) != 0) throw std::runtime_error("pipe");
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  pid_ = spawn({(dir / "node_modules/.bin/tsx").string(), (dir / "src/main.ts").string(), "--port", "0", "--db", ":memory:"},
               env, out[1]);
  ::close(out[1]);
  // Its first line is "listening on <address>".
  std::string line;
  char c;
  while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
  ::close(out[0]);
  std::smatch match;
  // An early end of output also fails the match. The child is stopped here because a constructor
  // that throws never gets its destructor run.
  if (!std::regex_match(line, match, std::regex("listening on (http://\\S+)"))) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    throw std::runtime_error("the local service said: " + line);
  }
  url_ = match[1];
}

LocalService::~LocalService() {
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

}  // namespace tessil::integration
