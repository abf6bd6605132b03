#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "support/temp_home.hpp"
#include "update/support/loopback_server.hpp"
#include "update/support/signing.hpp"

namespace tessil::testing {

inline std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

/// Runs a shell command line; throws when it fails.
inline void run_command(const std::string& line) {
  if (std::system(line.c_str()) != 0) throw std::runtime_error("failed: " + line);
}

/// A key pair and signature made by the real minisign (`-G -W`: no password), at test time in
/// a temporary folder.
struct MinisignFiles {
  std::string public_key_setting;  ///< Base64 of the .pub file
  std::string signature;           ///< Base64 of the .minisig file
};

inline MinisignFiles minisign_sign(const std::filesystem::path& folder, const std::string& content,
                                   const std::string& trusted_comment) {
  std::filesystem::create_directories(folder);
  const auto pub = folder / "key.pub", sec = folder / "key.sec", file = folder / "package",
             sig = folder / "package.minisig";
  write_bytes(file, content);
  run_command("minisign -G -W -f -p '" + pub.string() + "' -s '" + sec.string() + "' >/dev/null");
  run_command("minisign -S -s '" + sec.string() + "' -m '" + file.string() + "' -x '" + sig.string() + "' -t '" +
              trusted_comment + "' >/dev/null");
  return {base64(read_bytes(pub)), base64(read_bytes(sig))};
}

/// Files in the temporary home's folder named `name`, apart from `except`.
inline std::vector<std::string> files_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tessil::testing
