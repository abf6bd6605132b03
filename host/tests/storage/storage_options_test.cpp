/*
 * Feeds JSON texts to read_storage_options and compares the result with the options a table row
 * expects or with its whole refusal text, so a reworded message fails here too. Objects and
 * four-element arrays can be read; a bare string or number is refused.
 */
#include "storage/manager/storage_options.hpp"

#include <gtest/gtest.h>

namespace tessil {
namespace {

using nlohmann::json;

struct OptionsCase {
  std::string name;
  std::string input;
  std::optional<StorageOptions> options;  // none: refused with `error`
  std::string error;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// OptionsCase.
void PrintTo(const OptionsCase& c, std::ostream* out) { *out << c.name; }

class StorageOptionsForms : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(StorageOptionsForms, ReadsOrRefuses) {
  const auto& c = GetParam();
  auto read = read_storage_options(json::parse(c.input));
  if (c.options) {
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, *c.options);
  } else {
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error(), c.error);
  }
}

// In the third place, StorageOptions{} expects success with nothing set, while a bare {} leaves
// the optional empty and so expects a refusal. The array form goes by position: [1,null,false,2]
// gives size 1, no timeout, validation false and 2 retries. Zero and false count as set, null does
// not. 4294967296 is 2^32, one more than a u32 can hold.
INSTANTIATE_TEST_SUITE_P(
    Forms, StorageOptionsForms,
    ::testing::Values(
        OptionsCase{"Empty", "{}", StorageOptions{}, ""},
        OptionsCase{"OnlyRetries", R"({"retry_attempts":5})", StorageOptions{{}, {}, {}, 5u}, ""},
        OptionsCase{"AllAndUnknown", R"({"max_file_size":10,"timeout":0,"validation":true,"retry_attempts":0,"x":[1]})",
                    StorageOptions{10u, 0u, true, 0u}, ""},
        OptionsCase{"NullsMeanNone", R"({"max_file_size":null,"validation":null})", StorageOptions{}, ""},
        OptionsCase{"ArrayOfFour", "[1,null,false,2]", StorageOptions{1u, {}, false, 2u}, ""},
        OptionsCase{"ArrayOfThree", "[null,null,null]", {}, "invalid length 3, expected struct StorageOptions with 4 elements"},
        OptionsCase{"ArrayOfFive", "[null,null,null,null,null]", {}, "invalid length 5, expected fewer elements in array"},
        OptionsCase{"NegativeSize", R"({"max_file_size":-1})", {}, "invalid value: integer `-1`, expected u64"},
        OptionsCase{"FractionalTimeout", R"({"timeout":1.5})", {}, "invalid type: floating point `1.5`, expected u64"},
        OptionsCase{"RetriesTooLarge", R"({"retry_attempts":4294967296})", {}, "invalid value: integer `4294967296`, expected u32"},
        OptionsCase{"ValidationText", R"({"validation":"yes"})", {}, "invalid type: string \"yes\", expected a boolean"},
        OptionsCase{"Text", R"("fast")", {}, "invalid type: string \"fast\", expected struct StorageOptions"},
        OptionsCase{"Number", "3", {}, "invalid type: integer `3`, expected struct StorageOptions"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tessil
