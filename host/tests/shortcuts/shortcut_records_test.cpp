/*
 * Checks the deserialize functions of the three nested shortcut records, from the single entry
 * through the four categories to the stored record around them. Tables pair JSON text with an
 * exact error, or with none for accepted input, and expect_reading runs a row against the record
 * type under test. The same rules return at each level: members are visited in sorted order, wrong
 * types are reported before missing fields, unknown keys are skipped, and an array can stand for
 * an object when its length fits. An inner error comes out unchanged, with no hint of where it
 * arose.
 */
#include "lib/shortcuts/shortcut_records.hpp"

#include <gtest/gtest.h>

namespace tessil {
namespace {

using nlohmann::json;

struct ReaderCase {
  // Also becomes the test's name, so it must be unique within its table and made of letters and
  // digits.
  std::string name;
  std::string input;
  std::string error;  // empty: accepted
};

// Prints the short name in place of the members, whose JSON would swamp the output.
void PrintTo(const ReaderCase& c, std::ostream* out) { *out << c.name; }

// The input has to be well-formed JSON, because json::parse throws on anything else before the
// record's reader is reached.
template <class Record>
void expect_reading(const ReaderCase& c) {
  auto read = Record::deserialize(json::parse(c.input));
  if (c.error.empty()) {
    EXPECT_TRUE(read) << read.error();
  } else {
    // Must be an ASSERT: reading error() below makes sense only once the result is known to be a
    // failure.
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error(), c.error);
  }
}

// The smallest accepted entry, with just the two required fields. Being a std::string, it can be
// joined into larger JSON texts with +.
const std::string kEntry = R"({"shortcut":"mod+KeyA","category":"global"})";
// The smallest accepted configuration: the four categories must be present but may be empty.
const std::string kConfig = R"({"global":{},"general":{},"map":{},"style":{}})";

// ShortcutData

class ShortcutDataReader : public ::testing::TestWithParam<ReaderCase> {};
// The members present are read first, in the sorted order the json object keeps, and only then is
// the lack of a required one reported. So {"category":5} complains about the 5 and not about the
// absent shortcut, and with both fields wrong, category is reported because it sorts before
// shortcut.
TEST_P(ShortcutDataReader, ChecksKindsThenRequiredFields) { expect_reading<ShortcutData>(GetParam()); }

// The array form has seven positions and null fills the optional ones. Values are checked as they
// are reached, so ["a",5] fails on the 5 before its length matters, while six good values fail on
// the length. Eight values give a different message, since the seven were read and one was left
// over. IsGlobal and is_global are merely unknown keys, so their odd values do no harm.
INSTANTIATE_TEST_SUITE_P(
    Entries, ShortcutDataReader,
    ::testing::Values(
        ReaderCase{"Default", R"({"shortcut":"mod+shift+KeyP","alternativeShortcut":null,"isCustomizable":true,"hostOnly":true,"isGlobal":true,"category":"global"})", ""},
        ReaderCase{"OnlyRequired", kEntry, ""},
        ReaderCase{"OtherKeysSkipped", R"({"shortcut":"a","category":"c","IsGlobal":"x","is_global":[1],"extra":{"a":null}})", ""},
        ReaderCase{"Array", R"(["a",null,true,null,null,null,"map"])", ""},
        ReaderCase{"Empty", "{}", "missing field `shortcut`"},
        ReaderCase{"ShortcutAlone", R"({"shortcut":"a"})", "missing field `category`"},
        ReaderCase{"TypesBeforeRequired", R"({"category":5})", "invalid type: integer `5`, expected a string"},
        ReaderCase{"ByteOrder", R"({"shortcut":1.5,"category":null})", "invalid type: null, expected a string"},
        ReaderCase{"ShortcutNull", R"({"shortcut":null,"category":"c"})", "invalid type: null, expected a string"},
        ReaderCase{"GlobalNumber", R"({"shortcut":"a","category":"c","isGlobal":1})", "invalid type: integer `1`, expected a boolean"},
        ReaderCase{"GlobalText", R"({"shortcut":"a","category":"c","isGlobal":"true"})", "invalid type: string \"true\", expected a boolean"},
        ReaderCase{"DescriptionNumber", R"({"shortcut":"a","category":"c","description":2})", "invalid type: integer `2`, expected a string"},
        ReaderCase{"VariantKeyOnly", R"({"Shortcut":"a","category":"c"})", "missing field `shortcut`"},
        ReaderCase{"EmptyArray", "[]", "invalid length 0, expected struct ShortcutData with 7 elements"},
        ReaderCase{"SixValues", R"(["a",null,null,null,null,null])", "invalid length 6, expected struct ShortcutData with 7 elements"},
        ReaderCase{"EightValues", R"(["a",null,null,null,null,null,"c",1])", "invalid length 8, expected fewer elements in array"},
        ReaderCase{"ValueBeforeLength", R"(["a",5])", "invalid type: integer `5`, expected a string"},
        ReaderCase{"Null", "null", "invalid type: null, expected struct ShortcutData"},
        ReaderCase{"True", "true", "invalid type: boolean `true`, expected struct ShortcutData"},
        ReaderCase{"Text", R"("mod+KeyA")", "invalid type: string \"mod+KeyA\", expected struct ShortcutData"}),
    [](const auto& info) { return info.param.name; });

TEST(ShortcutDataReader, KeepsValuesAsTheyAre) {
  auto full = ShortcutData::deserialize(json::parse(
      R"({"shortcut":"mod+shift+KeyP","alternativeShortcut":"","isCustomizable":false,"isGlobal":null,"category":"elsewhere","IsGlobal":true})"));
  ASSERT_TRUE(full);
  EXPECT_EQ(full->shortcut, "mod+shift+KeyP");
  EXPECT_EQ(full->alternative_shortcut, "");  // empty text, not none
  EXPECT_EQ(full->is_customizable, false);
  // The null counts as not set. IsGlobal with a capital is another key, and its true must not leak
  // into this field.
  EXPECT_FALSE(full->is_global);
  EXPECT_FALSE(full->description);
  // The category text is kept as given and is not checked against the four known names.
  EXPECT_EQ(full->category, "elsewhere");
  // Positions 0, 2 and 6 are shortcut, isCustomizable and category. The nulls between them must
  // equal leaving the fields out, which the object form below does.
  auto from_array = ShortcutData::deserialize(json::parse(R"(["mod+KeyA",null,true,null,null,null,"map"])"));
  auto from_object = ShortcutData::deserialize(json::parse(R"({"shortcut":"mod+KeyA","isCustomizable":true,"category":"map"})"));
  ASSERT_TRUE(from_array && from_object);
  EXPECT_EQ(*from_array, *from_object);
}

// ShortcutConfig

class ShortcutConfigReader : public ::testing::TestWithParam<ReaderCase> {};
// Wrong types and missing fields follow two different orders. With 1 for global and 2 for general
// the 2 is reported, because general sorts first. With nothing present global is named, because
// missing fields go in the order global, general, map, style.
TEST_P(ShortcutConfigReader, NeedsTheFourCategories) { expect_reading<ShortcutConfig>(GetParam()); }

// A category must be an object: null and [] are refused even though an empty object is fine.
// Entries inside a category are also read in name order, so with b empty and a holding a number,
// the type error of a comes out and not the missing field of b.
INSTANTIATE_TEST_SUITE_P(
    Configs, ShortcutConfigReader,
    ::testing::Values(
        ReaderCase{"FourEmpty", kConfig, ""},
        ReaderCase{"OthersSkipped", R"({"global":{},"general":{},"map":{},"style":{},"Global":1,"x":[null]})", ""},
        ReaderCase{"Empty", "{}", "missing field `global`"},
        ReaderCase{"NoStyle", R"({"global":{},"general":{},"map":{}})", "missing field `style`"},
        ReaderCase{"NoGeneralNoMap", R"({"global":{},"style":{}})", "missing field `general`"},
        ReaderCase{"OnlyVariantCase", R"({"Global":{},"general":{},"map":{},"style":{}})", "missing field `global`"},
        ReaderCase{"MalformedBeforeMissing", R"({"global":1})", "invalid type: integer `1`, expected a map"},
        ReaderCase{"FirstInByteOrder", R"({"global":1,"general":2})", "invalid type: integer `2`, expected a map"},
        ReaderCase{"CategoryArray", R"({"global":[],"general":{},"map":{},"style":{}})", "invalid type: sequence, expected a map"},
        ReaderCase{"CategoryNull", R"({"global":null,"general":{},"map":{},"style":{}})", "invalid type: null, expected a map"},
        ReaderCase{"BadEntryPassesThrough", R"({"global":{},"general":{},"map":{},"style":{"Text Bold":{}}})", "missing field `shortcut`"},
        ReaderCase{"FirstBadEntryByName", R"({"global":{"b":{},"a":{"shortcut":1}},"general":{},"map":{},"style":{}})",
                   "invalid type: integer `1`, expected a string"},
        ReaderCase{"Null", "null", "invalid type: null, expected struct ShortcutConfig"},
        ReaderCase{"Seven", "7", "invalid type: integer `7`, expected struct ShortcutConfig"},
        ReaderCase{"ArrayOfFour", "[{},{},{},{}]", ""},
        ReaderCase{"EmptyArray", "[]", "invalid length 0, expected struct ShortcutConfig with 4 elements"},
        ReaderCase{"ArrayOfThree", "[{},{},{}]", "invalid length 3, expected struct ShortcutConfig with 4 elements"},
        ReaderCase{"ArrayOfFive", "[{},{},{},{},null]", "invalid length 5, expected fewer elements in array"},
        ReaderCase{"ValueBeforeLength", "[1]", "invalid type: integer `1`, expected a map"}),
    [](const auto& info) { return info.param.name; });

TEST(ShortcutConfigReader, KeepsDisplayNamesExactlyAndTheLastRepeat) {
  // Five entries are written but four remain, because json::parse already keeps only the last
  // Twice before the reader sees the object. Names that differ just in case stay apart, and the
  // empty name is a valid one.
  auto config = ShortcutConfig::deserialize(json::parse(
      R"({"global":{"Open Overview Page":{"shortcut":"a","category":"global"},"open overview page":{"shortcut":"b","category":"global"},"":{"shortcut":"c","category":"global"},"Twice":{"shortcut":"first","category":"global"},"Twice":{"shortcut":"last","category":"global"}},"general":{},"map":{},"style":{}})"));
  ASSERT_TRUE(config) << config.error();
  EXPECT_EQ(config->global.size(), 4u);
  EXPECT_EQ(config->global.at("").shortcut, "c");
  EXPECT_EQ(config->global.at("open overview page").shortcut, "b");
  EXPECT_EQ(config->global.at("Twice").shortcut, "last");

  // Array positions follow global, general, map, style, so x at index 0 lands in global and y at
  // index 3 in style, as the object form spells out.
  auto as_array = ShortcutConfig::deserialize(json::parse(R"([{"x":)" + kEntry + R"(},{},{},{"y":)" + kEntry + "}]"));
  auto as_object = ShortcutConfig::deserialize(
      json::parse(R"({"global":{"x":)" + kEntry + R"(},"general":{},"map":{},"style":{"y":)" + kEntry + "}}"));
  ASSERT_TRUE(as_array && as_object);
  EXPECT_EQ(*as_array, *as_object);
}

TEST(ShortcutConfigReader, ReadsALargeCategory) {
  json config = json::parse(kConfig);
  // The names differ in their number, so none replaces another and the count must come out whole.
  // The entries say category global but sit under map, which the reader does not compare.
  for (int i = 0; i < 10000; ++i) config["map"]["action " + std::to_string(i)] = json::parse(kEntry);
  auto read = ShortcutConfig::deserialize(config);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->map.size(), 10000u);
}

// StoredShortcuts

class StoredShortcutsReader : public ::testing::TestWithParam<ReaderCase> {};
// The nested config is read in full before missing fields are looked for, so an empty config is
// reported as lacking global even when version is absent as well. With version and timestamp both
// absent, version is named.
TEST_P(StoredShortcutsReader, NeedsVersionConfigAndTimestamp) { expect_reading<StoredShortcuts>(GetParam()); }

// The timestamp must be a signed 64-bit integer. 9223372036854775807 is the largest one; one more
// is still an integer, so it gives an invalid value and not an invalid type. 2.0 and 2e3 are
// refused although whole, because JSON numbers with a point or exponent are held as floating
// point, and 2e3 is therefore shown as 2000.0. The version is free text and may be empty.
INSTANTIATE_TEST_SUITE_P(
    Records, StoredShortcutsReader,
    ::testing::Values(
        ReaderCase{"Complete", R"({"version":"1.0.0","config":)" + kConfig + R"(,"timestamp":1765965600000})", ""},
        ReaderCase{"AnyVersionNegativeTime", R"({"version":"","config":)" + kConfig + R"(,"timestamp":-5,"x":{}})", ""},
        ReaderCase{"MaxTimestamp", R"({"version":"v","config":)" + kConfig + R"(,"timestamp":9223372036854775807})", ""},
        ReaderCase{"Array", R"(["1.0.0",)" + kConfig + ",7]", ""},
        ReaderCase{"NoTimestamp", R"({"version":"1.0.0","config":)" + kConfig + "}", "missing field `timestamp`"},
        ReaderCase{"NoVersionNoTimestamp", R"({"config":)" + kConfig + "}", "missing field `version`"},
        ReaderCase{"BadConfigBeforeMissingVersion", R"({"config":{},"timestamp":1})", "missing field `global`"},
        ReaderCase{"VersionNumber", R"({"version":1,"config":)" + kConfig + R"(,"timestamp":1})", "invalid type: integer `1`, expected a string"},
        ReaderCase{"TimestampWholeFloat", R"({"version":"v","config":)" + kConfig + R"(,"timestamp":2.0})", "invalid type: floating point `2.0`, expected i64"},
        ReaderCase{"TimestampExponent", R"({"version":"v","config":)" + kConfig + R"(,"timestamp":2e3})", "invalid type: floating point `2000.0`, expected i64"},
        ReaderCase{"TimestampTooLarge", R"({"version":"v","config":)" + kConfig + R"(,"timestamp":9223372036854775808})", "invalid value: integer `9223372036854775808`, expected i64"},
        ReaderCase{"TimestampText", R"({"version":"v","config":)" + kConfig + R"(,"timestamp":"1"})", "invalid type: string \"1\", expected i64"},
        ReaderCase{"ArrayOfOne", R"(["1.0.0"])", "invalid length 1, expected struct StoredShortcuts with 3 elements"},
        ReaderCase{"EmptyArray", "[]", "invalid length 0, expected struct StoredShortcuts with 3 elements"},
        ReaderCase{"ArrayOfFour", R"(["v",)" + kConfig + ",1,2]", "invalid length 4, expected fewer elements in array"},
        ReaderCase{"Null", "null", "invalid type: null, expected struct StoredShortcuts"},
        ReaderCase{"Text", R"("x")", "invalid type: string \"x\", expected struct StoredShortcuts"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tessil
