/*
 * Checks `parse_bounded_json` at its limits: nesting of exactly `kMaxJsonDepth` is taken, while
 * one level or one byte too many, malformed UTF-8, numbers out of range and broken syntax are
 * refused. Every refusal is a row of one parameterized test, which looks for a fragment of the
 * description and not its full wording.
 */
#include "lib/json/bounded_parser.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tessil {
namespace {

// Depth 2 gives `[[]]`.
std::string nested_arrays(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Depth 2 gives `{"a":{"a":1}}`; the number in the middle adds no level.
std::string nested_objects(std::size_t depth) {
  std::string text;
  for (std::size_t i = 0; i < depth; ++i) text += "{\"a\":";
  return text + "1" + std::string(depth, '}');
}

TEST(BoundedParser, AcceptsNestingUpToTheLimit) {
  auto parsed = parse_bounded_json(nested_arrays(kMaxJsonDepth));
  ASSERT_TRUE(parsed) << parsed.error();
  auto object = parse_bounded_json(R"({"a":{"b":[1,2.5,"é",null,true]}})");
  ASSERT_TRUE(object) << object.error();
  EXPECT_EQ((*object)["a"]["b"][2], "é");
}

struct Refusal {
  std::string name;
  std::string text;
  std::string reason;  // a part of the description
};

// Makes a failure show the row's name instead of the raw bytes of the struct.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class BoundedParserRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(BoundedParserRefusals, RefusesWithADescription) {
  auto parsed = parse_bounded_json(GetParam().text);
  ASSERT_FALSE(parsed);
  EXPECT_NE(parsed.error().find(GetParam().reason), std::string::npos) << parsed.error();
}

// `NulAfterDocument` states its length because a string made from the bare literal would stop at
// the NUL. The document fills bytes 0 to 10, the NUL is byte 11, and `junk` brings the total to
// 16.
INSTANTIATE_TEST_SUITE_P(
    Outside, BoundedParserRefusals,
    ::testing::Values(
        Refusal{"TooDeep", nested_arrays(kMaxJsonDepth + 1), "deeper than 128"},
        Refusal{"TooDeepObjects", nested_objects(kMaxJsonDepth + 1), "deeper than 128"},
        Refusal{"OverSizeCap", std::string(kMaxJsonBytes + 1, ' '), "exceeds the limit"},
        Refusal{"InvalidUtf8InString", "[\"\xC3\x28\"]", "not valid UTF-8"},
        Refusal{"Overlong", "[\"\xC0\xAF\"]", "not valid UTF-8"},
        Refusal{"Surrogate", "[\"\xED\xA0\x80\"]", "not valid UTF-8"},
        Refusal{"FloatOutOfRange", "[1e400]", "number overflow"},
        Refusal{"HugeInteger", "[" + std::string(400, '9') + "]", "number overflow"},
        Refusal{"TrailingText", "{} x", "parse error"},
        Refusal{"NulAfterDocument", std::string("{\"cmd\":\"x\"}\0junk", 16), "NUL byte (at byte 11)"},
        Refusal{"Truncated", "{\"a\":", "parse error"},
        Refusal{"Empty", "", "parse error"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tessil
