/*
 * Checks the diagnostic text of key combinations, and that each key code survives the trip to its
 * name and back and has a distinct id with each modifier set.
 */
#include "lib/platform/hot_keys.hpp"

#include <gtest/gtest.h>

#include <set>

namespace tessil {
namespace {

TEST(Combination, DiagnosticTextListsModifiersInAFixedOrder) {
  EXPECT_EQ(to_string(Combination{Modifiers{Modifiers::kShift | Modifiers::kControl}, KeyCode::KeyP}),
            "(Modifiers(CONTROL | SHIFT), KeyP)");
  EXPECT_EQ(to_string(Combination{Modifiers{Modifiers::kShift | Modifiers::kAlt | Modifiers::kControl}, KeyCode::KeyS}),
            "(Modifiers(ALT | CONTROL | SHIFT), KeyS)");
  EXPECT_EQ(to_string(Combination{Modifiers{}, KeyCode::ArrowLeft}), "(Modifiers(0x0), ArrowLeft)");
}

TEST(Combination, CodeNamesRoundTripAndIdsAreDistinct) {
  std::set<std::uint32_t> ids;
  for (auto code : all_key_codes()) {
    EXPECT_EQ(code_from_name(code_name(code)), code);
    // Three modifier bits give the values 0 to 7. The set drops duplicates, so a full count proves
    // that no two ids are equal.
    for (std::uint8_t bits = 0; bits < 8; ++bits) ids.insert(Combination{Modifiers{bits}, code}.id());
  }
  EXPECT_EQ(ids.size(), kKeyCodeCount * 8);
  // Names are matched with their case: "keya" is not "KeyA".
  EXPECT_FALSE(code_from_name("keya"));
}

}  // namespace
}  // namespace tessil
