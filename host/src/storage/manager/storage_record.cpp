/*
 * Converts between a JSON value and its stored text with metadata. Writing joins the dumped value
 * to a handwritten metadata object. Reading takes two passes: `RecordSax` receives the parser's
 * events, builds the value and notes where its parts end, then `RecordReader` checks the finished
 * value and uses those notes to place its errors. The passes are tied together by path strings
 * such as ".metadata.version", which both must spell alike, and by a counter that the text
 * iterator advances.
 */
#include "storage/manager/storage_record.hpp"

#include <array>
#include <cstdio>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "lib/json/bounded_parser.hpp"
#include "lib/json/reader_errors.hpp"

namespace tessil {

using nlohmann::json;

std::string rfc3339_utc(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const auto since_epoch = duration_cast<nanoseconds>(time.time_since_epoch());
  // `floor` rounds towards the past, so times before 1970 work too: one second before the epoch
  // gives day -1 and 23:59:59, where truncation would give day 0 and a negative time.
  const auto day = floor<days>(since_epoch);
  const year_month_day date{sys_days{day}};
  const hh_mm_ss clock{floor<seconds>(since_epoch - day)};
  const auto nanos = (since_epoch - floor<seconds>(since_epoch)).count();

  char text[64];
  int length = std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                             static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                             static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                             static_cast<int>(clock.seconds().count()));
  std::string out(text, static_cast<std::size_t>(length));
  if (nanos != 0) {
    // The shortest exact form of three, six or nine digits is used: 250,000,000 ns gives ".250",
    // 250,000 ns gives ".000250" and 1,500 ns gives ".000001500". A whole second gets no fraction.
    if (nanos % 1'000'000 == 0) {
      std::snprintf(text, sizeof text, ".%03lld", static_cast<long long>(nanos / 1'000'000));
    } else if (nanos % 1'000 == 0) {
      std::snprintf(text, sizeof text, ".%06lld", static_cast<long long>(nanos / 1'000));
    } else {
      std::snprintf(text, sizeof text, ".%09lld", static_cast<long long>(nanos));
    }
    out += text;
  }
  return out + "+00:00";
}

Result<std::string> serialize_entry(const json& data, std::chrono::system_clock::time_point written_at) {
  std::string text = "{\"data\":";
  try {
    // `dump` throws on strings that are not valid UTF-8; the catch turns that into an ordinary
    // failure.
    text += data.dump();
  } catch (const json::type_error& error) {
    return fail(std::string("the value holds text that is not valid UTF-8: ") + error.what());
  }
  // Written by hand: the metadata keeps its fixed order, which a JSON object would sort.
  text += ",\"metadata\":{\"last_modified\":\"";
  text += rfc3339_utc(written_at);
  text += "\",\"version\":1,\"checksum\":null}}";
  return text;
}

namespace {

// Phrases for what was expected: the plain name when the value is neither object nor array, the
// "with N elements" form when an array is too short, and `kFewer` when it is too long.
constexpr std::string_view kEntry = "struct StorageEntry";
constexpr std::string_view kEntryArray = "struct StorageEntry with 2 elements";
constexpr std::string_view kMetadata = "struct StorageMetadata";
constexpr std::string_view kMetadataArray = "struct StorageMetadata with 3 elements";
constexpr std::string_view kFewer = "fewer elements in array";

/// A character iterator that remembers how far the parser has read, so reader errors can say
/// where they happened.
class TrackingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  // Copies share one counter through `read`, so the count stays right however the parser copies
  // the iterator.
  TrackingIterator(const char* at, const char* begin, std::size_t* read) : at_(at), begin_(begin), read_(read) {}
  reference operator*() const { return *at_; }
  TrackingIterator& operator++() {
    ++at_;
    *read_ = static_cast<std::size_t>(at_ - begin_);
    return *this;
  }
  TrackingIterator operator++(int) {
    auto before = *this;
    ++*this;
    return before;
  }
  friend bool operator==(const TrackingIterator& a, const TrackingIterator& b) { return a.at_ == b.at_; }

 private:
  const char* at_;
  const char* begin_;
  std::size_t* read_;
};

/// "… at line L column C" for a byte offset of the text.
std::string at_position(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  std::size_t line = 1, line_start = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  return " at line " + std::to_string(line) + " column " + std::to_string(offset - line_start);
}

/// Builds the DOM while checking what the DOM would hide: duplicated known members of the entry
/// and of its metadata object, and nesting depth. It also notes where each value of the first two
/// levels ends, so the semantic checks afterwards can point at it.
class RecordSax : public nlohmann::json_sax<json> {
 public:
  // `read` is kept as a reference because each event needs its current value. The `false` makes
  // the DOM builder report errors by return value and not by exception.
  RecordSax(json& result, const std::size_t& read) : dom_(result, false), read_(read) {}

  const std::string& error() const { return error_; }
  std::size_t error_offset() const { return error_offset_; }
  /// Where the value at `path` ended ("" the root, ".metadata", "#1", ".metadata.version").
  std::size_t end_of(const std::string& path, std::size_t fallback) const {
    auto found = ends_.find(path);
    return found == ends_.end() ? fallback : found->second;
  }

  bool null() override { return dom_.null() && value_done(); }
  bool boolean(bool v) override { return dom_.boolean(v) && value_done(); }
  bool number_integer(number_integer_t v) override { return dom_.number_integer(v) && value_done(); }
  bool number_unsigned(number_unsigned_t v) override { return dom_.number_unsigned(v) && value_done(); }
  bool number_float(number_float_t v, const string_t& s) override { return dom_.number_float(v, s) && value_done(); }
  bool string(string_t& v) override { return dom_.string(v) && value_done(); }
  bool binary(binary_t& v) override { return dom_.binary(v) && value_done(); }
  // `open` goes first so that a container nested too deeply is refused before the DOM receives it.
  bool start_object(std::size_t n) override { return open(true) && dom_.start_object(n); }
  bool start_array(std::size_t n) override { return open(false) && dom_.start_array(n); }
  bool end_object() override { return dom_.end_object() && close(); }
  bool end_array() override { return dom_.end_array() && close(); }
  bool key(string_t& name) override {
    Frame& frame = frames_.back();
    // Only known names are checked. Other repeated names pass, and the DOM keeps the last value.
    if (frame.checks_duplicates && frame.known.contains(name)) {
      if (frame.seen.contains(name)) return refuse("duplicate field `" + name + "`");
      frame.seen.insert(name);
    }
    frame.key = name;
    return dom_.key(name);
  }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& ex) override {
    dom_.parse_error(position, token, ex);
    std::string text = ex.what();
    // Cuts the library's leading tag in brackets, up to and including "] ".
    if (auto end = text.find("] "); !text.empty() && text.front() == '[' && end != std::string::npos) {
      text.erase(0, end + 2);
    }
    if (error_.empty()) error_ = text;  // nlohmann's text already names line and column
    // This value tells `read_entry` to return the text without adding a position.
    error_offset_ = std::string::npos;
    return false;
  }

 private:
  // One open container. Objects use `key`, the latest member name; arrays use `index`, the number
  // of elements already finished.
  struct Frame {
    bool object;
    std::string path;
    std::string key;
    std::size_t index = 0;
    bool checks_duplicates = false;
    std::set<std::string, std::less<>> known;
    std::set<std::string, std::less<>> seen;
  };

  // The path of the value now being read: the version in `{"metadata":{"version":1}}` is
  // ".metadata.version", and the second element of an array metadata in an array entry is "#1#1".
  std::string child_path() const {
    if (frames_.empty()) return "";
    const Frame& parent = frames_.back();
    std::string path = parent.path;
    if (parent.object) {
      path += '.';
      path += parent.key;
    } else {
      path += '#';
      path += std::to_string(parent.index);
    }
    return path;
  }

  bool open(bool object) {
    if (frames_.size() + 1 > kMaxJsonDepth) return refuse("recursion limit exceeded");
    // The path must be taken before the push, while the parent is still the last frame.
    Frame frame{object, child_path(), {}, 0, false, {}, {}};
    if (object && frames_.empty()) {
      frame.checks_duplicates = true;
      frame.known = {"data", "metadata"};
    } else if (object && frames_.size() == 1 && frame.path == (frames_[0].object ? ".metadata" : "#1")) {
      // Metadata is recognised by its place, directly under the root, so an object called
      // "metadata" inside the data is not checked.
      frame.checks_duplicates = true;
      frame.known = {"last_modified", "version", "checksum"};
    }
    frames_.push_back(std::move(frame));
    return true;
  }

  bool close() {
    // Popped first, so the finished container is recorded under its own path and advances its
    // parent's index, not its own.
    frames_.pop_back();
    return value_done();
  }

  bool value_done() {
    // At most two open containers covers the root, its members and the metadata's members, the
    // places the later checks can name. Reading `{"data":true}` records 12 for ".data", just after
    // `true`.
    if (frames_.size() <= 2) ends_[child_path()] = read_;
    // Advanced after recording, so the first element is "#0" and the next "#1".
    if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
    return true;
  }

  bool refuse(std::string message) {
    if (error_.empty()) {
      error_ = std::move(message);
      error_offset_ = read_;
    }
    // Returning false stops the parser.
    return false;
  }

  nlohmann::detail::json_sax_dom_parser<json> dom_;
  const std::size_t& read_;
  std::vector<Frame> frames_;
  std::map<std::string, std::size_t> ends_;
  std::string error_;
  std::size_t error_offset_ = 0;
};

/// The semantic checks of the record on the parsed value, each failure placed where its value
/// ended in the text.
class RecordReader {
 public:
  // Both arguments are kept by reference or view and must outlive the reader.
  RecordReader(std::string_view text, const RecordSax& sax) : text_(text), sax_(sax) {}

  Result<json> entry(json& root, EntryData kind) {
    if (root.is_object()) {
      auto data = root.find("data");
      auto metadata = root.find("metadata");
      // Members that are present are checked before absent ones are reported: `{"data":1}` read as
      // text fails on the type of "data", not on the missing "metadata".
      if (data != root.end()) {
        if (auto checked = check_data(*data, kind, ".data"); !checked) return fail(checked.error());
      }
      if (metadata != root.end()) {
        if (auto checked = check_metadata(*metadata, ".metadata"); !checked) return fail(checked.error());
      }
      if (data == root.end()) return fail(located(missing_field("data"), ""));
      if (metadata == root.end()) return fail(located(missing_field("metadata"), ""));
      // Moves the data out of `root`, which the caller must not use for it afterwards.
      return std::move(*data);
    }
    if (root.is_array()) {
      if (root.size() >= 1) {
        if (auto checked = check_data(root[0], kind, "#0"); !checked) return fail(checked.error());
      }
      if (root.size() >= 2) {
        if (auto checked = check_metadata(root[1], "#1"); !checked) return fail(checked.error());
      }
      // The length comes last for the same reason: a wrong element is reported ahead of a wrong
      // count.
      if (root.size() < 2) return fail(located(invalid_length(root.size(), kEntryArray), ""));
      if (root.size() > 2) return fail(located(invalid_length(root.size(), kFewer), ""));
      return std::move(root[0]);
    }
    return fail(located(invalid_type(root, kEntry), ""));
  }

 private:
  std::string located(const std::string& message, const std::string& path) const {
    // If no end was recorded for the path, the error is placed at the end of the text.
    return message + at_position(text_, sax_.end_of(path, text_.size()));
  }

  Status check_data(const json& data, EntryData kind, const std::string& path) const {
    // Other kinds accept any JSON value here, including null.
    if (kind == EntryData::Text && !data.is_string()) return fail(located(invalid_type(data, "a string"), path));
    return {};
  }

  template <class Reader>
  Status check_member(const json& value, const std::string& path, Reader read) const {
    // The value read is dropped; only whether it reads, and the error if not, matters.
    auto result = read(value);
    if (!result) return fail(located(result.error(), path));
    return {};
  }

  static Result<bool> read_checksum(const json& value) {
    // The checksum may be null or a string. The `true` only marks success and says nothing about
    // the checksum's content.
    if (value.is_null()) return true;
    auto text = read_string(value);
    if (!text) return fail(text.error());
    return true;
  }

  Status check_metadata(const json& metadata, const std::string& path) const {
    if (metadata.is_object()) {
      // Byte order of the names: checksum, last_modified, version.
      if (auto checksum = metadata.find("checksum"); checksum != metadata.end()) {
        if (auto s = check_member(*checksum, path + ".checksum", read_checksum); !s) return s;
      }
      if (auto modified = metadata.find("last_modified"); modified != metadata.end()) {
        if (auto s = check_member(*modified, path + ".last_modified", read_string); !s) return s;
      }
      if (auto version = metadata.find("version"); version != metadata.end()) {
        if (auto s = check_member(*version, path + ".version", read_u32); !s) return s;
      }
      // In an object the checksum may be left out, so only these two names are required. The array
      // form below needs all three elements, with null standing for no checksum.
      if (!metadata.contains("last_modified")) return fail(located(missing_field("last_modified"), path));
      if (!metadata.contains("version")) return fail(located(missing_field("version"), path));
      return {};
    }
    if (metadata.is_array()) {
      if (metadata.size() >= 1) {
        if (auto s = check_member(metadata[0], path + "#0", read_string); !s) return s;
      }
      if (metadata.size() >= 2) {
        if (auto s = check_member(metadata[1], path + "#1", read_u32); !s) return s;
      }
      if (metadata.size() >= 3) {
        if (auto s = check_member(metadata[2], path + "#2", read_checksum); !s) return s;
      }
      if (metadata.size() < 3) return fail(located(invalid_length(metadata.size(), kMetadataArray), path));
      if (metadata.size() > 3) return fail(located(invalid_length(metadata.size(), kFewer), path));
      return {};
    }
    return fail(located(invalid_type(metadata, kMetadata), path));
  }

  std::string_view text_;
  const RecordSax& sax_;
};

}  // namespace

Result<json> read_entry(std::string_view text, EntryData kind) {
  if (text.size() > kMaxJsonBytes) {
    return fail("file of " + std::to_string(text.size()) + " bytes exceeds the limit of " +
                std::to_string(kMaxJsonBytes) + " bytes");
  }
  // The JSON library would skip a byte-order mark; the stored form never has one.
  if (text.starts_with("\xEF\xBB\xBF")) return fail("expected value" + at_position(text, 1));
  // The JSON library's lexer would end the text at a NUL byte and ignore what follows.
  if (auto nul = text.find('\0'); nul != std::string_view::npos) {
    return fail("parse error: unexpected NUL byte" + at_position(text, nul));
  }

  json root;
  // `root` and `read` are declared before `sax`, which holds references to both.
  std::size_t read = 0;
  RecordSax sax(root, read);
  TrackingIterator first(text.data(), text.data(), &read);
  TrackingIterator last(text.data() + text.size(), text.data(), &read);
  // Strict mode also refuses anything but whitespace after the root value. That search moves
  // `read` on, which is why the ends are noted during parsing and not afterwards.
  if (!json::sax_parse(first, last, &sax, json::input_format_t::json, /*strict=*/true)) {
    if (sax.error_offset() == std::string::npos) return fail(sax.error());
    return fail(sax.error() + at_position(text, sax.error_offset()));
  }
  return RecordReader(text, sax).entry(root, kind);
}

}  // namespace tessil
