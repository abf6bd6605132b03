/*
 * Checks the wording the JSON readers use for their faults. One parameterised test passes values
 * of each JSON kind to describe_found, and a plain test drives the scalar readers and the two
 * message builders with input at and just past their limits. Texts are compared whole, so a
 * changed quote or backtick fails.
 */
#include "lib/json/reader_errors.hpp"

#include <gtest/gtest.h>

namespace tessil {
namespace {

using nlohmann::json;

struct Found {
  json value;
  std::string text;
};

// GoogleTest finds this overload through the namespace of Found, so a failing case prints its
// expected text.
void PrintTo(const Found& c, std::ostream* out) { *out << c.text; }

class DescribeFound : public ::testing::TestWithParam<Found> {};

TEST_P(DescribeFound, NamesTheValueAsReadersReportIt) { EXPECT_EQ(describe_found(GetParam().value), GetParam().text); }

// Numbers go through json::parse so that the parser picks their kind: `2e3` becomes a float and is
// reported as `2000.0`, while `7` stays an integer.
INSTANTIATE_TEST_SUITE_P(
    Values, DescribeFound,
    ::testing::Values(Found{nullptr, "null"}, Found{true, "boolean `true`"}, Found{false, "boolean `false`"},
                      Found{json::parse("7"), "integer `7`"}, Found{json::parse("-3"), "integer `-3`"},
                      Found{json::parse("2.0"), "floating point `2.0`"},
                      Found{json::parse("2e3"), "floating point `2000.0`"},
                      Found{json::parse("0.1"), "floating point `0.1`"},
                      Found{json::parse("1e21"), "floating point `1000000000000000000000.0`"},
                      Found{"yes", "string \"yes\""},
                      Found{"a\"b\\c\nd\te\x01", "string \"a\\\"b\\\\c\\nd\\te\\u{1}\""},
                      Found{json::array(), "sequence"}, Found{json::object(), "map"}));

TEST(ScalarReaders, ReportIntegerRangeAndTypeFaults) {
  EXPECT_EQ(read_u64(json::parse("-1")).error(), "invalid value: integer `-1`, expected u64");
  EXPECT_EQ(read_u64(json::parse("1.5")).error(), "invalid type: floating point `1.5`, expected u64");
  // 4294967296 is 2^32, one past the largest u32. It is an integer of the wrong size, hence
  // "invalid value" and not "invalid type".
  EXPECT_EQ(read_u32(json::parse("4294967296")).error(), "invalid value: integer `4294967296`, expected u32");
  EXPECT_EQ(*read_u32(json::parse("4294967295")), 4294967295u);
  // 2^63 is one past the largest i64 but still fits an unsigned 64-bit integer, so the parser
  // keeps it as an integer.
  EXPECT_EQ(read_i64(json::parse("9223372036854775808")).error(),
            "invalid value: integer `9223372036854775808`, expected i64");
  EXPECT_EQ(*read_i64(json::parse("-5")), -5);
  // A whole-numbered float is refused too: the kind decides, not the value.
  EXPECT_EQ(read_i64(json::parse("2.0")).error(), "invalid type: floating point `2.0`, expected i64");
  EXPECT_EQ(read_bool(json("true")).error(), "invalid type: string \"true\", expected a boolean");
  EXPECT_EQ(read_string(nullptr).error(), "invalid type: null, expected a string");
  EXPECT_EQ(invalid_length(3, "struct X with 4 elements"), "invalid length 3, expected struct X with 4 elements");
  EXPECT_EQ(missing_field("global"), "missing field `global`");
}

}  // namespace
}  // namespace tessil
