/*
 * Builds a key's file path and lock name from text alone, without asking the disk. The key and the
 * subfolder are checked before they are joined to the base.
 */
#include "storage/manager/storage_paths.hpp"

#include <cctype>

namespace tessil {

namespace {

bool has_parent_step(std::string_view path) {
  std::size_t start = 0;
  // Whole steps are compared, so "a/.." is refused while "a..b" passes. The `<=` admits the empty
  // last step of "a/".
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

std::optional<std::string> refuse_key(std::string_view key) {
  const std::string named = "key `" + std::string(key) + "`";
  if (key.find('\0') != std::string_view::npos) return named + " contains a NUL character";
  if (key.find_first_of("/\\") != std::string_view::npos) return named + " contains a path separator";
  // Separators are refused above, so comparing the whole key is enough.
  if (key == "..") return named + " names the parent folder";
  return std::nullopt;
}

std::optional<std::string> refuse_subdir(std::string_view subdir) {
  const std::string named = "subdirectory `" + std::string(subdir) + "`";
  if (subdir.find('\0') != std::string_view::npos) return named + " contains a NUL character";
  // Appending an absolute path with `/=` would replace the base altogether.
  if (!subdir.empty() && (subdir.front() == '/' || subdir.front() == '\\')) return named + " is an absolute path";
  // The cast is needed because `isalpha` is undefined for negative `char` values.
  if (subdir.size() >= 2 && std::isalpha(static_cast<unsigned char>(subdir[0])) && subdir[1] == ':') {
    return named + " has a drive prefix";
  }
  if (has_parent_step(subdir)) return named + " steps into a parent folder";
  return std::nullopt;
}

}  // namespace

std::variant<std::filesystem::path, StorageError> storage_file_path(const std::filesystem::path& base,
                                                                   std::string_view key,
                                                                   const std::optional<std::string>& subdir) {
  if (auto refusal = refuse_key(key)) return StorageError::validation(*refusal);
  std::filesystem::path path = base;
  if (subdir) {
    if (auto refusal = refuse_subdir(*subdir)) return StorageError::validation(*refusal);
    if (!subdir->empty()) path /= *subdir;
  }
  // Appended as text, since replacing the extension would turn "a.b" into "a.json" and not
  // "a.b.json".
  path /= std::string(key) + ".json";
  return path;
}

std::string storage_lock_key(const std::filesystem::path& file) { return file.lexically_normal().string(); }

}  // namespace tessil
