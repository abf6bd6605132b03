/*
 * Checks the fixed table from key codes to XKB key names, and the lookup from a key code through
 * that name to the keycode of a given keyboard.
 */
#include "platform/gtk/keys/keyboard_map.hpp"

#include <gtest/gtest.h>

#include <set>

namespace tessil::gtk {
namespace {

TEST(XkbKeyNames, EveryCodeHasItsOwnPhysicalKey) {
  // A set drops duplicates, so reaching the full count shows that no two codes share a name.
  std::set<std::string_view> names;
  for (KeyCode code : all_key_codes()) names.insert(xkb_key_name(code));
  EXPECT_EQ(names.size(), kKeyCodeCount);
  const std::vector<std::pair<KeyCode, std::string_view>> samples = {
      {KeyCode::KeyQ, "AD01"}, {KeyCode::KeyP, "AD10"}, {KeyCode::KeyA, "AC01"}, {KeyCode::KeyL, "AC09"},
      {KeyCode::KeyZ, "AB01"}, {KeyCode::KeyM, "AB07"}, {KeyCode::Comma, "AB08"}, {KeyCode::Period, "AB09"},
      {KeyCode::Minus, "AE11"}, {KeyCode::Equal, "AE12"}, {KeyCode::Space, "SPCE"}, {KeyCode::Enter, "RTRN"},
      {KeyCode::Escape, "ESC"}, {KeyCode::Delete, "DELE"}, {KeyCode::Backspace, "BKSP"}, {KeyCode::ArrowRight, "RGHT"},
  };
  for (const auto& [code, name] : samples) EXPECT_EQ(xkb_key_name(code), name) << code_name(code);
}

TEST(KeyboardMap, FindsKeysByNameAndRefusesAMissingOne) {
  // AD10 is listed at 33 and again at 200, and the lookup must give 33. AB08 is left out, so comma
  // has no key.
  KeyboardMap keyboard({{24, "AD01"}, {33, "AD10"}, {65, "SPCE"}, {200, "AD10"}});
  EXPECT_EQ(*keyboard.keycode(KeyCode::KeyQ), 24u);
  EXPECT_EQ(*keyboard.keycode(KeyCode::KeyP), 33u);  // the first keycode of a name
  EXPECT_EQ(*keyboard.keycode(KeyCode::Space), 65u);
  auto missing = keyboard.keycode(KeyCode::Comma);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "No key code for Comma in the current keyboard map");
  // The text of a missing key must not contain the "already registered" wording, so that the two
  // failures can be told apart by their text.
  EXPECT_EQ(missing.error().find(kAlreadyRegistered), std::string::npos);
}

}  // namespace
}  // namespace tessil::gtk
