/*
 * Checks how raw X key events become shortcut reports and how shortcut modifiers become X masks.
 * Shortcuts are added to a translator under a keycode and an X modifier mask; each raw event
 * passed to translate then gives one report or none. The translator remembers which keys are held,
 * so the order of events matters. The bits for Alt and NumLock come from ModifierMasks, and the
 * mask conversion and the grab variants follow them.
 */
#include "platform/gtk/keys/x_key_events.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessil::gtk {
namespace {

using namespace xmask;

constexpr unsigned kP = 33;  // keycodes as a keyboard map might give them
constexpr unsigned kT = 28;
constexpr unsigned kControlL = 37;
constexpr unsigned kShiftL = 50;
constexpr unsigned kButton1 = 1u << 8;  // a mouse button held: not a modifier of ours
constexpr unsigned kGroup2 = 1u << 13;  // the XKB group bits in a core event's state

const Combination kCtrlShiftP{Modifiers{}.with(Modifiers::kControl).with(Modifiers::kShift), KeyCode::KeyP};
const Combination kCtrlAltShiftT{Modifiers{}.with(Modifiers::kControl).with(Modifiers::kAlt).with(Modifiers::kShift),
                                 KeyCode::KeyT};

RawKeyEvent press(unsigned keycode, unsigned state) { return {true, keycode, state}; }
RawKeyEvent release(unsigned keycode, unsigned state) { return {false, keycode, state}; }

// The reports a run of recorded events gives, written "Pressed 3" / "Released 3" by service id.
std::vector<std::string> reports(const std::vector<RawKeyEvent>& events) {
  // A fresh translator for each run, so a key left held by one case cannot affect the next. The
  // ids 3 and 4 tell the two shortcuts apart in the output.
  KeyEventTranslator translator;
  translator.add(kP, x_modifiers(kCtrlShiftP.modifiers, translator.masks()), Shortcut{kCtrlShiftP.modifiers, kCtrlShiftP.code, 3});
  translator.add(kT, x_modifiers(kCtrlAltShiftT.modifiers, translator.masks()),
                 Shortcut{kCtrlAltShiftT.modifiers, kCtrlAltShiftT.code, 4});
  std::vector<std::string> out;
  for (const auto& event : events) {
    // Events without a report add nothing to the list, so repeats and unregistered keys show up as
    // missing entries.
    if (auto report = translator.translate(event)) {
      out.push_back((report->state == KeyState::Pressed ? "Pressed " : "Released ") + std::to_string(report->shortcut.id));
    }
  }
  return out;
}

struct Case {
  // Becomes the suffix of the test's name, so it holds only letters and underscores.
  const char* name;
  std::vector<RawKeyEvent> events;
  std::vector<std::string> expected;
};

class KeyEventTranslation : public testing::TestWithParam<Case> {};

TEST_P(KeyEventTranslation, ReportsOnePressAndOneReleasePerHold) {
  EXPECT_EQ(reports(GetParam().events), GetParam().expected);
}

// Written in X state bits, which are not the service's Modifiers bits; x_modifiers converts from
// one to the other.
const unsigned kCtrlShift = kControl | kShift;

// X gives the modifier state from just before an event. In modifiers_released_before_the_key,
// Control therefore goes up with both bits set, Shift with only its own, and P with 0; the release
// is still reported because a held key is recognised by its keycode, not by its modifiers. In
// overlapping_keys the second press of P carries Alt as well, but P is already held, so it counts
// as a repeat. Lock, button and group bits are left out of the match, while an extra Alt makes a
// different combination.
INSTANTIATE_TEST_SUITE_P(
    Recorded, KeyEventTranslation,
    testing::Values(
        Case{"press_repeats_release",
             {press(kP, kCtrlShift), press(kP, kCtrlShift), press(kP, kCtrlShift), press(kP, kCtrlShift),
              release(kP, kCtrlShift)},
             {"Pressed 3", "Released 3"}},
        Case{"caps_lock_on", {press(kP, kCtrlShift | kLock), release(kP, kCtrlShift | kLock)}, {"Pressed 3", "Released 3"}},
        Case{"num_lock_on", {press(kP, kCtrlShift | kMod2), release(kP, kCtrlShift | kMod2)}, {"Pressed 3", "Released 3"}},
        Case{"both_locks_a_button_and_a_group",
             {press(kP, kCtrlShift | kLock | kMod2 | kButton1 | kGroup2), release(kP, kCtrlShift)},
             {"Pressed 3", "Released 3"}},
        Case{"three_modifiers", {press(kT, kCtrlShift | kMod1), release(kT, kCtrlShift | kMod1)}, {"Pressed 4", "Released 4"}},
        Case{"unregistered_modifier_set", {press(kP, kControl), release(kP, kControl)}, {}},
        Case{"extra_modifier_is_another_combination", {press(kP, kCtrlShift | kMod1), release(kP, kCtrlShift | kMod1)}, {}},
        Case{"unregistered_key", {press(kP + 1, kCtrlShift), release(kP + 1, kCtrlShift)}, {}},
        Case{"modifiers_released_before_the_key",
             {press(kP, kCtrlShift), release(kControlL, kCtrlShift), release(kShiftL, kShift), release(kP, 0)},
             {"Pressed 3", "Released 3"}},
        Case{"two_holds", {press(kP, kCtrlShift), release(kP, kCtrlShift), press(kP, kCtrlShift), release(kP, kCtrlShift)},
             {"Pressed 3", "Released 3", "Pressed 3", "Released 3"}},
        Case{"overlapping_keys",
             {press(kP, kCtrlShift), press(kT, kCtrlShift | kMod1), press(kP, kCtrlShift | kMod1), release(kP, kCtrlShift | kMod1),
              release(kT, kCtrlShift)},
             {"Pressed 3", "Pressed 4", "Released 3", "Released 4"}},
        Case{"release_without_press", {release(kP, kCtrlShift)}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyEventTranslation, AltFollowsTheKeyboardMapsBinding) {
  KeyEventTranslator translator(ModifierMasks{/*alt=*/1u << 6, /*num_lock=*/kMod2});
  translator.add(kT, x_modifiers(kCtrlAltShiftT.modifiers, translator.masks()), Shortcut{kCtrlAltShiftT.modifiers, kCtrlAltShiftT.code, 9});
  // This press has Alt on Mod1, which these masks do not use, so it matches nothing. It must not
  // mark the key as held either, or the next press of the same keycode would pass for a repeat.
  EXPECT_FALSE(translator.translate(press(kT, kCtrlShift | kMod1)));
  auto report = translator.translate(press(kT, kCtrlShift | (1u << 6)));
  ASSERT_TRUE(report);
  EXPECT_EQ(report->shortcut.combination(), kCtrlAltShiftT);
}

TEST(KeyEventTranslation, AKeyHeldWhileUnregisteredStillReportsItsRelease) {
  KeyEventTranslator translator;
  translator.add(kP, kCtrlShift, Shortcut{kCtrlShiftP.modifiers, kCtrlShiftP.code, 3});
  ASSERT_TRUE(translator.translate(press(kP, kCtrlShift)));
  // Clearing drops the registrations but keeps the record of held keys. Without that, a shortcut
  // already reported as pressed would never be reported as released.
  translator.clear();
  auto released = translator.translate(release(kP, kCtrlShift));
  ASSERT_TRUE(released);
  EXPECT_EQ(released->state, KeyState::Released);
  // The hold has ended and no registration is left, so a new press gives nothing.
  EXPECT_FALSE(translator.translate(press(kP, kCtrlShift)));
}

TEST(CombinationCheck, RefusesModifiersAndKeysTheServiceDoesNotKnow) {
  EXPECT_TRUE(check_combination(kCtrlAltShiftT));
  EXPECT_TRUE(check_combination(Combination{Modifiers{}, KeyCode::ArrowRight}));
  // Bit 3 adds 8 and Control adds 2, which is the 10 in the message.
  auto meta = check_combination(Combination{Modifiers{1u << 3 | Modifiers::kControl}, KeyCode::KeyP});
  ASSERT_FALSE(meta);
  EXPECT_EQ(meta.error(), "Hot key has modifiers other than Alt, Control and Shift: KeyP with modifier bits 10");
  // The key count, 40 as the message shows, is cast to a number that no key has.
  auto key = check_combination(Combination{Modifiers{}.with(Modifiers::kControl), static_cast<KeyCode>(kKeyCodeCount)});
  ASSERT_FALSE(key);
  EXPECT_EQ(key.error(), "Hot key has no key the service knows (key number 40)");
  // The refusal must not contain the text for a taken combination, or a search for that text would
  // confuse the two errors.
  EXPECT_EQ(key.error().find(kAlreadyRegistered), std::string::npos);
}

// An X key grab matches the modifier state exactly, so each state of the lock keys needs a grab of
// its own. Two locks give four masks, and the comparison also fixes their order: none, CapsLock,
// NumLock, both.
TEST(GrabVariants, CoverCapsLockAndNumLock) {
  EXPECT_EQ(grab_variants(kCtrlShift, ModifierMasks{}),
            (std::vector<unsigned>{kCtrlShift, kCtrlShift | kLock, kCtrlShift | kMod2, kCtrlShift | kLock | kMod2}));
  // Without a NumLock key there is nothing to add for it.
  EXPECT_EQ(grab_variants(kControl, ModifierMasks{kMod1, 0}), (std::vector<unsigned>{kControl, kControl | kLock}));
}

// Alt sits on Mod1 by default. The last check moves it to bit 7 to show that the mask decides, not
// a constant.
TEST(GrabVariants, ModifierBitsFollowTheMasks) {
  EXPECT_EQ(x_modifiers(Modifiers{}, ModifierMasks{}), 0u);
  EXPECT_EQ(x_modifiers(kCtrlAltShiftT.modifiers, ModifierMasks{}), kControl | kShift | kMod1);
  EXPECT_EQ(x_modifiers(Modifiers{}.with(Modifiers::kAlt), ModifierMasks{1u << 7, kMod2}), 1u << 7);
}

}  // namespace
}  // namespace tessil::gtk
