#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "integration/desktop_harness.hpp"

namespace tessil::integration {

/// Another X client on the shared display that holds key combinations ("ctrl+shift+p") until it
/// is let go, as some other program would.
class HeldCombinations {
 public:
  explicit HeldCombinations(const std::vector<std::string>& combinations);
  ~HeldCombinations();
  HeldCombinations(const HeldCombinations&) = delete;
  HeldCombinations& operator=(const HeldCombinations&) = delete;
  /// Ends the client; its grabs go with it.
  void release();

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
};

/// Whether another client could grab each combination now, with every lock variant:
/// "free ctrl+shift+p" or "taken ctrl+shift+p", one line each.
std::vector<std::string> try_grabs(const std::vector<std::string>& combinations);

/// Runs a program on the shared display with its output dropped, and waits for it (programs
/// that leave a child behind, like xclip, are not waited for beyond their own end).
int run_on_display(const std::vector<std::string>& argv);

/// Drops the CLIPBOARD selection, so nobody owns it.
void clear_clipboard();

/// The number of entries in /proc/<pid>/task and /proc/<pid>/fd.
std::size_t thread_count(pid_t pid);
std::size_t fd_count(pid_t pid);

/// Presses keys through the XTEST extension on the shared display, for timing without a tool
/// program in between.
class KeyPresser {
 public:
  KeyPresser();
  ~KeyPresser();
  KeyPresser(const KeyPresser&) = delete;
  KeyPresser& operator=(const KeyPresser&) = delete;
  /// Press or release one key by its X key name ("Control_L", "t").
  void key(const std::string& name, bool down);
  void flush();

 private:
  void* display_ = nullptr;
};

}  // namespace tessil::integration
