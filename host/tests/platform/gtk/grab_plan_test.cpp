/*
 * Checks how held key grabs are planned anew after the keyboard map or the modifier bindings
 * change. The held grabs are compared with the new map and masks and sorted into those to keep, to
 * release and to take, plus a text for each shortcut that lost its key. The maps are plain lists
 * of key codes and names, so no display is needed.
 */
#include "platform/gtk/keys/grab_plan.hpp"

#include <gtest/gtest.h>

namespace tessil::gtk {
namespace {

const Shortcut kCtrlShiftP{Modifiers{}.with(Modifiers::kControl).with(Modifiers::kShift), KeyCode::KeyP, 1};
const Shortcut kAltComma{Modifiers{}.with(Modifiers::kAlt), KeyCode::Comma, 2};

std::vector<unsigned> keycodes(const std::vector<KeyGrab>& grabs) {
  std::vector<unsigned> out;
  for (const auto& grab : grabs) out.push_back(grab.keycode);
  return out;
}

class RegrabPlanning : public testing::Test {
 protected:
  const ModifierMasks masks{};
  const KeyboardMap keyboard{{{33, "AD10"}, {59, "AB08"}}};
  // Both keys are in the map above (P is AD10 at 33, comma is AB08 at 59), so the dereferences
  // hold. The masks and the map must be declared first.
  std::vector<KeyGrab> held{*grab_for(kCtrlShiftP, keyboard, masks), *grab_for(kAltComma, keyboard, masks)};
};

TEST_F(RegrabPlanning, AnUnchangedKeyboardKeepsEveryGrab) {
  // The added AB09 belongs to no held shortcut and must not disturb the plan.
  auto plan = plan_regrab(held, masks, KeyboardMap({{33, "AD10"}, {59, "AB08"}, {60, "AB09"}}), masks);
  EXPECT_EQ(keycodes(plan.keep), (std::vector<unsigned>{33, 59}));
  EXPECT_TRUE(plan.release.empty() && plan.take.empty() && plan.lost.empty());
}

TEST_F(RegrabPlanning, AMovedKeyIsGrabbedWhereItIsNow) {
  // AD10 moves from 33 to 133, so the old code is released and the new one taken, while comma
  // stays at 59.
  auto plan = plan_regrab(held, masks, KeyboardMap({{133, "AD10"}, {59, "AB08"}}), masks);
  EXPECT_EQ(keycodes(plan.keep), std::vector<unsigned>{59});
  EXPECT_EQ(keycodes(plan.release), std::vector<unsigned>{33});
  EXPECT_EQ(keycodes(plan.take), std::vector<unsigned>{133});
  EXPECT_EQ(plan.take[0].shortcut.id, 1u);
}

TEST_F(RegrabPlanning, NewModifierBindingsRegrabEverything) {
  // Ctrl+Shift+P does not use Alt, yet it is grabbed again too, with the same modifiers as before.
  const ModifierMasks moved{/*alt=*/1u << 6, /*num_lock=*/1u << 5};
  auto plan = plan_regrab(held, masks, keyboard, moved);
  EXPECT_TRUE(plan.keep.empty());
  EXPECT_EQ(keycodes(plan.release), (std::vector<unsigned>{33, 59}));
  ASSERT_EQ(plan.take.size(), 2u);
  EXPECT_EQ(plan.take[0].modifiers, xmask::kControl | xmask::kShift);
  EXPECT_EQ(plan.take[1].modifiers, 1u << 6);
}

TEST_F(RegrabPlanning, AKeyGoneFromTheKeyboardIsLostWithItsReason) {
  auto plan = plan_regrab(held, masks, KeyboardMap({{33, "AD10"}}), masks);
  EXPECT_EQ(keycodes(plan.keep), std::vector<unsigned>{33});
  // The old grab is still released although nothing replaces it.
  EXPECT_EQ(keycodes(plan.release), std::vector<unsigned>{59});
  EXPECT_TRUE(plan.take.empty());
  EXPECT_EQ(plan.lost, std::vector<std::string>{
                           "(Modifiers(ALT), Comma): No key code for Comma in the current keyboard map"});
}

}  // namespace
}  // namespace tessil::gtk
