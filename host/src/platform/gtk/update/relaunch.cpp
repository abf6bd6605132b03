/*
 * Restarts the program by reading its argument list back from the kernel and giving it, with the
 * path of the running executable, to a replacement process before this one ends.
 */
#include "platform/gtk/update/relaunch.hpp"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>

namespace tessil::update {

std::vector<std::string> original_arguments() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> args;
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\0', start);
    if (end == std::string::npos) end = text.size();
    args.emplace_back(text.substr(start, end - start));
    // Steps over the NUL that ends an argument, so empty arguments survive: "a\0\0b\0" gives "a",
    // "" and "b".
    start = end + 1;
  }
  if (!args.empty()) args.erase(args.begin());  // the program's own name
  return args;
}

Status relaunch(Process& process, const std::vector<std::string>& args) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  auto exe = process.current_exe();
  if (!exe) return fail("Failed to relaunch: " + exe.error());
  if (auto spawned = process.spawn_replacement(*exe, args); !spawned) {
    return fail("Failed to relaunch: " + spawned.error());
  }
  process.exit(0);
  return {};
}

}  // namespace tessil::update
