/*
 * Checks the stored record in both directions: serialize_entry wraps data with metadata and a time
 * stamp, and read_entry takes such a text and gives back only the data or a refusal. The time
 * format is tested first through rfc3339_utc, since the writer's expected text contains it. The
 * reader's table then covers accepted layouts and refusals, and two single tests pin the depth
 * limit and the reported line.
 */
#include "storage/manager/storage_record.hpp"

#include <gtest/gtest.h>

#include "lib/json/bounded_parser.hpp"

namespace tessil {
namespace {

using nlohmann::json;
using namespace std::chrono;

// Counts from midnight UTC on a fixed day, so the expected texts do not depend on the clock or the
// local time zone. The implicit conversion to the return type needs a system_clock that ticks in
// nanoseconds or finer.
system_clock::time_point at(nanoseconds since_midnight) {
  return sys_days{year{2026} / 12 / 17} + since_midnight;
}

struct Stamp {
  nanoseconds time;
  std::string text;
};

class TimeStamps : public ::testing::TestWithParam<Stamp> {};

TEST_P(TimeStamps, UseTheFewestFractionDigitsThatHoldTheTime) {
  EXPECT_EQ(rfc3339_utc(at(GetParam().time)), GetParam().text);
}

// Fractions come in groups of three digits: none, 3, 6 or 9. Half a second is therefore .500 and
// not .5, and 123 microseconds need six digits, .000123. The last row keeps the leading zeros of a
// single millisecond.
INSTANTIATE_TEST_SUITE_P(
    Fractions, TimeStamps,
    ::testing::Values(Stamp{hours(10), "2026-12-17T10:00:00+00:00"},
                      Stamp{hours(10) + milliseconds(500), "2026-12-17T10:00:00.500+00:00"},
                      Stamp{hours(10) + microseconds(123), "2026-12-17T10:00:00.000123+00:00"},
                      Stamp{hours(10) + nanoseconds(123456789), "2026-12-17T10:00:00.123456789+00:00"},
                      Stamp{hours(23) + minutes(59) + seconds(59) + milliseconds(1), "2026-12-17T23:59:59.001+00:00"}));

// The data's members come out sorted by name, as nlohmann::json keeps them, so b before a in the
// input becomes a before b. The metadata order is not alphabetical, so it cannot come from the
// same sorting.
TEST(StorageEntry, IsWrittenAsCompactJsonWithFixedMetadataOrder) {
  auto text = serialize_entry(json::parse(R"({"b":1,"a":[true,null,2.5]})"), at(hours(10) + milliseconds(500)));
  ASSERT_TRUE(text);
  EXPECT_EQ(*text,
            R"({"data":{"a":[true,null,2.5],"b":1},"metadata":{"last_modified":"2026-12-17T10:00:00.500+00:00","version":1,"checksum":null}})");
}

TEST(StorageEntry, KeepsIntegersAndWritesOtherNumbersAsDoubles) {
  // 18446744073709551615 is 2^64-1, the largest unsigned 64-bit integer, and survives digit for
  // digit; one more turns into a double. 1e2 has an exponent, so it is a double too and comes back
  // as 100.0.
  auto value = parse_bounded_json(R"([2.0,1e2,-5,18446744073709551615,18446744073709551616,0.1,"é\n"])");
  ASSERT_TRUE(value);
  auto text = serialize_entry(*value, at(hours(0)));
  ASSERT_TRUE(text);
  // The closing bracket and comma in the expected start make sure the array ends there; the
  // metadata after it is left to the test above.
  EXPECT_TRUE(text->starts_with(R"({"data":[2.0,100.0,-5,18446744073709551615,1.8446744073709552e+19,0.1,"é\n"],)"))
      << *text;
}

struct ReadCase {
  std::string name;
  std::string text;
  EntryData kind;
  std::string result;  // the data's JSON, or the start of the refusal
  bool accepted;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class EntryReader : public ::testing::TestWithParam<ReadCase> {};

TEST_P(EntryReader, AcceptsOrRefusesTheRecord) {
  const auto& c = GetParam();
  auto data = read_entry(c.text, c.kind);
  if (c.accepted) {
    ASSERT_TRUE(data) << data.error();
    EXPECT_EQ(data->dump(), c.result);
  } else {
    // The streamed dump is evaluated only when the assertion fails, which is just when there is a
    // value to dump.
    ASSERT_FALSE(data) << data->dump();
    EXPECT_TRUE(data.error().starts_with(c.result)) << data.error();
    // Every refusal must name a position, whether the JSON itself is broken or a well-formed value
    // has the wrong type.
    EXPECT_NE(data.error().find("line"), std::string::npos) << data.error();
    EXPECT_NE(data.error().find("column"), std::string::npos) << data.error();
  }
}

// Valid metadata for rows that test something else. Its last_modified is no real time, which the
// reader accepts as it wants only a string there.
const std::string kMeta = R"({"last_modified":"x","version":1,"checksum":null})";

// Unknown members are skipped, but a repeated known one is refused. An object may leave out
// checksum, yet the array form needs all three metadata elements, so ["t",1] fails. Text accepts
// only a string as data, while AnyJson also takes null. The NUL row appends the byte as a char,
// because a literal would stop at it and lose the junk behind. In TooDeep the outer object adds
// one level to the 128 arrays, making 129.
INSTANTIATE_TEST_SUITE_P(
    Forms, EntryReader,
    ::testing::Values(
        ReadCase{"Written", R"({"data":{"a":1},"metadata":)" + kMeta + "}", EntryData::AnyJson, R"({"a":1})", true},
        ReadCase{"AnyOrderOtherMembers", " {\"metadata\":{\"version\":1,\"last_modified\":\"not a time\",\"x\":[]},"
                 "\"extra\":{\"deep\":[1]},\"data\":null}\n", EntryData::AnyJson, "null", true},
        ReadCase{"ChecksumText", R"({"data":3,"metadata":{"last_modified":"t","version":7,"checksum":"abc"}})",
                 EntryData::AnyJson, "3", true},
        ReadCase{"ArrayForms", R"([[1,2],["t",4294967295,null]])", EntryData::AnyJson, "[1,2]", true},
        ReadCase{"TextData", R"({"data":"hello","metadata":)" + kMeta + "}", EntryData::Text, "\"hello\"", true},
        ReadCase{"DuplicateData", R"({"data":1,"data":2,"metadata":)" + kMeta + "}", EntryData::AnyJson,
                 "duplicate field `data`", false},
        ReadCase{"DuplicateVersion", R"({"data":1,"metadata":{"version":1,"last_modified":"t","version":1}})",
                 EntryData::AnyJson, "duplicate field `version`", false},
        ReadCase{"MetadataArrayOfTwo", R"({"data":1,"metadata":["t",1]})", EntryData::AnyJson,
                 "invalid length 2, expected struct StorageMetadata with 3 elements", false},
        ReadCase{"EntryArrayOfOne", R"([1])", EntryData::AnyJson,
                 "invalid length 1, expected struct StorageEntry with 2 elements", false},
        ReadCase{"VersionTooLarge", R"({"data":1,"metadata":{"last_modified":"t","version":4294967296}})",
                 EntryData::AnyJson, "invalid value: integer `4294967296`, expected u32", false},
        ReadCase{"VersionNegative", R"({"data":1,"metadata":{"last_modified":"t","version":-1}})",
                 EntryData::AnyJson, "invalid value: integer `-1`, expected u32", false},
        ReadCase{"VersionFraction", R"({"data":1,"metadata":{"last_modified":"t","version":1.5}})",
                 EntryData::AnyJson, "invalid type: floating point `1.5`, expected u32", false},
        ReadCase{"ModifiedNumber", R"({"data":1,"metadata":{"last_modified":5,"version":1}})",
                 EntryData::AnyJson, "invalid type: integer `5`, expected a string", false},
        ReadCase{"MetadataText", R"({"data":1,"metadata":"m"})", EntryData::AnyJson,
                 "invalid type: string \"m\", expected struct StorageMetadata", false},
        ReadCase{"MissingVersion", R"({"data":1,"metadata":{"last_modified":"t"}})", EntryData::AnyJson,
                 "missing field `version`", false},
        ReadCase{"MissingMetadata", R"({"data":1})", EntryData::AnyJson, "missing field `metadata`", false},
        ReadCase{"NotARecord", R"(true)", EntryData::AnyJson, "invalid type: boolean `true`, expected struct StorageEntry", false},
        ReadCase{"TextVariantNumber", R"({"data":5,"metadata":)" + kMeta + "}", EntryData::Text,
                 "invalid type: integer `5`, expected a string", false},
        ReadCase{"Trailing", R"({"data":1,"metadata":)" + kMeta + "} x", EntryData::AnyJson, "parse error", false},
        ReadCase{"NulAfterRecord", std::string(R"({"data":1,"metadata":)" + kMeta + "}") + '\0' + "junk",
                 EntryData::AnyJson, "parse error: unexpected NUL byte", false},
        ReadCase{"Empty", "", EntryData::AnyJson, "parse error", false},
        ReadCase{"Truncated", R"({"data":{"a":)", EntryData::AnyJson, "parse error", false},
        ReadCase{"ByteOrderMark", "\xEF\xBB\xBF{\"data\":1,\"metadata\":" + kMeta + "}", EntryData::AnyJson,
                 "expected value", false},
        ReadCase{"TooDeep", "{\"data\":" + std::string(128, '[') + std::string(128, ']') + ",\"metadata\":" + kMeta + "}",
                 EntryData::AnyJson, "recursion limit exceeded", false}),
    [](const auto& info) { return info.param.name; });

TEST(EntryReader, AcceptsNestingOfExactlyTheLimit) {
  // The object and 127 arrays make 128 levels, the deepest nesting still accepted; TooDeep above
  // has one more.
  std::string text = "{\"data\":" + std::string(127, '[') + std::string(127, ']') + ",\"metadata\":" + kMeta + "}";
  EXPECT_TRUE(read_entry(text, EntryData::AnyJson));
}

TEST(EntryReader, PointsAtTheLineOfTheFault) {
  auto data = read_entry("{\n\"data\": 1,\n\"metadata\": {\"last_modified\": \"t\", \"version\": -1}\n}", EntryData::AnyJson);
  ASSERT_FALSE(data);
  EXPECT_NE(data.error().find("at line 3 column"), std::string::npos) << data.error();
}

}  // namespace
}  // namespace tessil
