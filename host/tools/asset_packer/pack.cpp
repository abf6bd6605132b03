/*
 * Turns a folder into one in-memory blob of brotli streams behind a lookup table, then puts that
 * blob on disk. pack_folder() first fixes a sorted list of sources, and an index in that list
 * identifies a file from then on: workers claim indexes, store streams under them, and serialize()
 * walks both lists in step. Errors travel back as Result values whose text names the path
 * concerned. write_packed() is separate and takes finished bytes, so nothing reaches the disk
 * until compression is complete.
 */
#include "pack.hpp"

#include <brotli/encode.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "config/assets/asset_blob.hpp"

namespace tessil::packer {

namespace fs = std::filesystem;

namespace {

struct Source {
  std::string path;       ///< "/"-rooted, as the table names it
  fs::path file;          ///< where its bytes are read from
};

// Compares whole path components, not characters: with root /a/b, /a/b/c is inside, while /a/bc
// differs at the second name and is not. Both paths must already be resolved, since ".." is not
// interpreted here.
bool is_inside(const fs::path& candidate, const fs::path& root) {
  auto [root_end, _] = std::mismatch(root.begin(), root.end(), candidate.begin(), candidate.end());
  return root_end == root.end();
}

std::string table_path(const fs::path& relative) {
  std::string path = relative.generic_string();
  path.insert(path.begin(), '/');
  return path;
}

// Every file to pack, in table order, or the first file that cannot be packed.
Result<std::vector<Source>> list_sources(const fs::path& folder) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) return fail(folder.string() + ": not a folder");
  // Link targets are resolved below, so the root must be resolved as well for is_inside() to
  // compare like with like.
  const fs::path root = fs::canonical(folder, error);
  if (error) return fail(folder.string() + ": " + error.message());

  std::vector<Source> sources;
  fs::recursive_directory_iterator it(root, error), end;
  if (error) return fail(folder.string() + ": " + error.message());
  while (it != end) {
    const fs::path path = it->path();
    const std::string name = table_path(path.lexically_relative(root));
    // Looks at the entry itself without following it, so links reach their own branch instead of
    // passing as regular files.
    const auto status = it->symlink_status(error);
    if (error) return fail(name + ": " + error.message());
    if (fs::is_symlink(status)) {
      const fs::path target = fs::weakly_canonical(path, error);
      if (error || !fs::exists(target)) return fail(name + ": cannot read: the link leads nowhere");
      if (!is_inside(target, root)) return fail(name + ": symbolic link points outside " + folder.string());
      if (fs::is_directory(target)) return fail(name + ": links to folders are not packed");
      if (!fs::is_regular_file(target)) return fail(name + ": not a regular file");
      // The entry keeps the link's own name, and reading through it yields the target's bytes. A
      // file and a link to it are therefore packed twice.
      sources.push_back({name, path});
    } else if (fs::is_regular_file(status)) {
      sources.push_back({name, path});
    } else if (!fs::is_directory(status)) {
      return fail(name + ": not a regular file");
    }
    // Entering a folder that cannot be listed fails here, naming that folder.
    it.increment(error);
    if (error) return fail(name + ": cannot read: " + error.message());
  }
  // Directory iteration order is unspecified; sorting by path makes the table order repeatable.
  std::ranges::sort(sources, {}, &Source::path);
  return sources;
}

Result<std::vector<std::uint8_t>> read_file(const Source& source) {
  std::ifstream in(source.file, std::ios::binary);
  std::vector<std::uint8_t> bytes;
  if (in) {
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.bad()) return bytes;
  }
  return fail(source.path + ": cannot read: " + std::strerror(errno));
}

Result<std::vector<std::uint8_t>> compress(const Source& source, int quality) {
  auto raw = read_file(source);
  if (!raw) return fail(raw.error());
  // Sized for brotli's worst case, because the one-shot encoder fails when the output does not
  // fit.
  std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(raw->size()) + 16);
  // Goes in as the buffer's capacity and comes back as the number of bytes written, which the
  // resize below trims to.
  std::size_t size = out.size();
  if (!BrotliEncoderCompress(quality, BROTLI_MAX_WINDOW_BITS, BROTLI_MODE_GENERIC, raw->size(), raw->data(), &size,
                             out.data())) {
    return fail(source.path + ": brotli could not compress it");
  }
  out.resize(size);
  return out;
}

// Copies the object's raw bytes in the machine's own layout and byte order, so T must be trivially
// copyable.
template <class T>
void append(std::vector<std::uint8_t>& out, const T& value) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
  out.insert(out.end(), bytes, bytes + sizeof(T));
}

// Lays out header, entries, all paths, then all streams, with offsets counted from the start of
// the blob. Both vectors must have the same length and order. If paths start at P, "/a" and
// "/b.js" with streams of 10 and 20 bytes get path offsets P and P+2, and data offsets P+7 and
// P+17.
std::vector<std::uint8_t> serialize(const std::vector<Source>& sources,
                                    const std::vector<std::vector<std::uint8_t>>& streams) {
  using asset_blob::Entry;
  using asset_blob::Header;
  std::uint64_t path_bytes = 0;
  for (const auto& source : sources) path_bytes += source.path.size();
  std::uint64_t path_offset = sizeof(Header) + sources.size() * sizeof(Entry);
  std::uint64_t data_offset = path_offset + path_bytes;

  std::vector<std::uint8_t> out;
  append(out, Header{asset_blob::kMagic, asset_blob::kVersion, static_cast<std::uint32_t>(sources.size())});
  for (std::size_t i = 0; i < sources.size(); ++i) {
    append(out, Entry{path_offset, sources[i].path.size(), data_offset, streams[i].size()});
    path_offset += sources[i].path.size();
    data_offset += streams[i].size();
  }
  for (const auto& source : sources) out.insert(out.end(), source.path.begin(), source.path.end());
  for (const auto& stream : streams) out.insert(out.end(), stream.begin(), stream.end());
  return out;
}

}  // namespace

Result<std::vector<std::uint8_t>> pack_folder(const fs::path& folder, const PackOptions& options) {
  auto sources = list_sources(folder);
  if (!sources) return fail(sources.error());

  // Sized up front so that each worker writes its own element and the vector never reallocates; no
  // lock is needed for that.
  std::vector<std::vector<std::uint8_t>> streams(sources->size());
  std::atomic<std::size_t> next = 0;
  std::mutex failure_mutex;
  std::optional<std::pair<std::size_t, std::string>> failure;  // the first failing file in table order
  auto work = [&] {
    // The atomic increment hands each index to exactly one thread, and a thread that finishes
    // early simply takes the next file.
    for (std::size_t i = next++; i < sources->size(); i = next++) {
      auto stream = compress((*sources)[i], options.quality);
      if (stream) {
        streams[i] = std::move(*stream);
        continue;
      }
      std::lock_guard lock(failure_mutex);
      // A failure does not stop the other files, and the lowest index wins. If files 5 and 2 both
      // fail, file 2 is reported whichever finished first.
      if (!failure || i < failure->first) failure.emplace(i, stream.error());
    }
  };
  // hardware_concurrency() may return 0 when the count is unknown, hence the floor of one.
  unsigned threads = options.threads ? options.threads : std::max(1u, std::thread::hardware_concurrency());
  // No more threads than files, but at least one: 8 processors and 3 files give 3 threads, and an
  // empty folder gives 1.
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(1, sources->size())));
  std::vector<std::jthread> workers;
  // Counting starts at 1 because the calling thread does a share of the work itself.
  for (unsigned t = 1; t < threads; ++t) workers.emplace_back(work);
  work();
  // Destroying the jthreads joins them, so the failure and the streams can be read below without
  // the lock.
  workers.clear();

  if (failure) return fail(failure->second);
  // The header stores the file count in 32 bits.
  if (sources->size() > UINT32_MAX) return fail(folder.string() + ": too many files");
  return serialize(*sources, streams);
}

Status write_packed(const fs::path& out, const std::vector<std::uint8_t>& packed) {
  // The temporary sits beside the output, which keeps the rename within one folder, and the
  // process id keeps concurrent runs from sharing a name.
  const fs::path temporary = out.string() + ".tmp-" + std::to_string(::getpid());
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
    // Closing flushes buffered data, so an error such as a full disk may only appear here; the
    // stream is checked afterwards.
    file.close();
    if (!file) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      return fail(out.string() + ": cannot write: " + std::strerror(errno));
    }
  }
  std::error_code error;
  fs::rename(temporary, out, error);
  if (error) {
    fs::remove(temporary, error);
    return fail(out.string() + ": cannot write: " + error.message());
  }
  return {};
}

}  // namespace tessil::packer
