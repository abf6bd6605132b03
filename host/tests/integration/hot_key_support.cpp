/*
 * Runs helper programs as separate X clients on the shared virtual display and sends key events to
 * it through XTEST. HeldCombinations keeps its child alive between calls, tied to it by a pipe,
 * while the one-shot functions wait for their program to end. KeyPresser has an X connection of
 * its own, on which events can queue until they are flushed.
 */
#include "integration/hot_key_support.hpp"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace tessil::integration {

namespace {

std::vector<std::string> display_environment() {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    // The old entry is dropped rather than followed by the new one, since with two DISPLAY entries
    // a lookup would usually find the first.
    if (std::strncmp(*entry, "DISPLAY=", 8) != 0) env.emplace_back(*entry);
  }
  env.push_back("DISPLAY=" + VirtualDisplay::shared().name());
  return env;
}

pid_t spawn_on_display(const std::vector<std::string>& argv, int in_fd, int out_fd) {
  std::vector<std::pair<int, int>> dups;
  if (in_fd >= 0) dups.emplace_back(in_fd, 0);
  return spawn(argv, display_environment(), out_fd, out_fd, std::move(dups));
}

std::size_t entries(const std::filesystem::path& folder) {
  std::size_t count = 0;
  std::error_code error;
  // Failures arrive in the error code instead of being thrown: a folder that is missing or
  // unreadable gives 0, and an error midway ends the count.
  for (auto it = std::filesystem::directory_iterator(folder, error); !error && it != std::filesystem::directory_iterator();
       it.increment(error)) {
    ++count;
  }
  return count;
}

}  // namespace

HeldCombinations::HeldCombinations(const std::vector<std::string>& combinations) {
  int to_child[2], from_child[2];
  // Close-on-exec keeps the parent's pipe ends out of the child. If the helper inherited the write
  // end of its own stdin, closing stdin_ would never show it end of file.
  if (::pipe2(to_child, O_CLOEXEC) != 0 || ::pipe2(from_child, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> argv{TESSIL_GRAB_HELPER_PATH, "hold"};
  argv.insert(argv.end(), combinations.begin(), combinations.end());
  pid_ = spawn_on_display(argv, to_child[0], from_child[1]);
  ::close(to_child[0]);
  ::close(from_child[1]);
  stdin_ = to_child[1];
  std::string out;
  char c;
  while (out.find("held\n") == std::string::npos && ::read(from_child[0], &c, 1) == 1) out += c;
  ::close(from_child[0]);
  if (out != "held\n") throw std::runtime_error("the grab helper could not hold its keys: " + out);
}

HeldCombinations::~HeldCombinations() { release(); }

// Closing the pipe is what tells the helper to end, so it comes before waitpid, which would
// otherwise block. Setting pid_ to -1 makes a second call, such as the destructor's, do nothing.
void HeldCombinations::release() {
  if (pid_ < 0) return;
  ::close(stdin_);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

std::vector<std::string> try_grabs(const std::vector<std::string>& combinations) {
  std::vector<std::string> argv{TESSIL_GRAB_HELPER_PATH, "try"};
  argv.insert(argv.end(), combinations.begin(), combinations.end());
  auto result = VirtualDisplay::shared().x_tool(argv);
  std::vector<std::string> lines;
  std::istringstream in(result.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int run_on_display(const std::vector<std::string>& argv) {
  int null_fd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  pid_t pid = spawn_on_display(argv, null_fd, null_fd);
  ::close(null_fd);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A program that exits with 2 gives 2; one killed by a signal gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void clear_clipboard() {
  if (run_on_display({TESSIL_GRAB_HELPER_PATH, "clear-clipboard", "-"}) != 0) {
    throw std::runtime_error("could not clear the clipboard");
  }
}

std::size_t thread_count(pid_t pid) { return entries("/proc/" + std::to_string(pid) + "/task"); }
std::size_t fd_count(pid_t pid) { return entries("/proc/" + std::to_string(pid) + "/fd"); }

KeyPresser::KeyPresser() {
  display_ = XOpenDisplay(VirtualDisplay::shared().name().c_str());
  if (display_ == nullptr) throw std::runtime_error("cannot open the display");
}

KeyPresser::~KeyPresser() { XCloseDisplay(static_cast<Display*>(display_)); }

void KeyPresser::key(const std::string& name, bool down) {
  auto* display = static_cast<Display*>(display_);
  // An unknown name becomes NoSymbol, which has no key code, so it ends in the same 0 as a symbol
  // the layout lacks.
  KeyCode code = XKeysymToKeycode(display, XStringToKeysym(name.c_str()));
  if (code == 0) throw std::runtime_error("no key " + name);
  XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
}

void KeyPresser::flush() { XFlush(static_cast<Display*>(display_)); }

}  // namespace tessil::integration
