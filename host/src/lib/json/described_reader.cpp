/*
 * Parses JSON text into a DOM while counting its nesting, and reports a refusal as one readable
 * text. After the check of the raw text, nlohmann's parser sends its events to `BoundedSax`, which
 * forwards them to the library's DOM builder and steps in when a container opens or an error is
 * reported. An event that returns false stops the parse.
 */
#include "lib/json/described_reader.hpp"

#include <string>

#include "lib/json/bounded_parser.hpp"

namespace tessil {

using nlohmann::json;

namespace {

/// Builds the DOM through nlohmann's own SAX builder while watching depth and number range.
class BoundedSax : public nlohmann::json_sax<json> {
 public:
  // The builder writes straight into `result`, which must outlive this object. With exceptions
  // off, a syntax error comes back as false instead of being thrown.
  explicit BoundedSax(json& result) : dom_(result, /*allow_exceptions=*/false) {}

  const std::string& error() const { return error_; }

  bool null() override { return dom_.null(); }
  bool boolean(bool value) override { return dom_.boolean(value); }
  bool number_integer(number_integer_t value) override { return dom_.number_integer(value); }
  bool number_unsigned(number_unsigned_t value) override { return dom_.number_unsigned(value); }
  // The lexer itself refuses numbers outside the range of a double ("number overflow").
  bool number_float(number_float_t value, const string_t& text) override { return dom_.number_float(value, text); }
  bool string(string_t& value) override { return dom_.string(value); }
  bool binary(binary_t& value) override { return dom_.binary(value); }
  // `enter` comes first, so the builder never opens a container beyond the limit.
  bool start_object(std::size_t size) override { return enter() && dom_.start_object(size); }
  bool key(string_t& value) override { return dom_.key(value); }
  bool end_object() override {
    // Undoes the step made by `enter`, so siblings do not add up: `[[],[]]` reaches depth 2, not
    // 3.
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t size) override { return enter() && dom_.start_array(size); }
  bool end_array() override {
    --depth_;
    return dom_.end_array();
  }
  bool parse_error(std::size_t position, const std::string& token,
                   const nlohmann::detail::exception& ex) override {
    // The builder is told so that it records the failure too; its return value is not needed, as
    // `refuse` returns false.
    dom_.parse_error(position, token, ex);
    return refuse(strip_exception_prefix(ex.what()));
  }

 private:
  bool enter() {
    // The 128th level passes, since 128 is not greater than 128; opening the 129th is refused.
    if (++depth_ > kMaxJsonDepth) {
      return refuse("JSON nesting is deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    }
    return true;
  }
  bool refuse(std::string text) {
    // The first reason is kept, so a later report cannot hide it.
    if (error_.empty()) error_ = std::move(text);
    return false;
  }
  // "[json.exception.parse_error.101] parse error at ..." reads better without the tag.
  static std::string strip_exception_prefix(std::string text) {
    if (!text.empty() && text.front() == '[') {
      auto end = text.find("] ");
      if (end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
  }

  // This type lives in the library's `detail` namespace, outside its public interface, so a
  // library upgrade may change it.
  nlohmann::detail::json_sax_dom_parser<json> dom_;
  std::size_t depth_ = 0;
  std::string error_;
};

}  // namespace

Result<json> read_json_described(std::string_view text) {
  if (auto checked = check_json_text(text); !checked) return fail(checked.error());
  json result;
  BoundedSax sax(result);
  // Strict mode demands the end of the text after the value, so `{} x` is refused.
  const bool ok = json::sax_parse(text, &sax, json::input_format_t::json, /*strict=*/true);
  // The fixed text covers a stop for which no reason was recorded.
  if (!ok) return fail(sax.error().empty() ? "JSON text could not be read" : sax.error());
  return result;
}

}  // namespace tessil
