#include "platform/gtk/linux_services/restart_handover.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

#include "platform/gtk/linux_services/unique_fd.hpp"

namespace tessil::gtk {

namespace {

// The descriptor the variable names, when it is a number naming an open pipe.
UniqueFd handover_fd(const std::string& text) {
  int fd = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), fd);
  if (error != std::errc() || end != text.data() + text.size() || fd < 0) return {};
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISFIFO(status.st_mode)) return {};
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);  // never pass it on to a copy of our own
  return UniqueFd(fd);
}

}  // namespace

bool await_restart_handover(std::chrono::milliseconds limit) {
  const char* value = std::getenv(kRestartHandoverVariable);
  if (value == nullptr) return false;
  const std::string text = value;
  ::unsetenv(kRestartHandoverVariable);
  UniqueFd fd = handover_fd(text);
  if (!fd) return false;

  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd watch{fd.get(), POLLIN, 0};
    const int ready = ::poll(&watch, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    char buffer[64];
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got == 0) return true;  // end of file: the old process is gone
    if (got < 0) return false;
  }
}

}  // namespace tessil::gtk
