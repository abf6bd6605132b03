/*
 * Computes which X key grabs to keep, release and take again when the keyboard map changes.
 * plan_regrab recomputes each held grab through grab_for and compares it with the old one; it
 * touches no X state and only returns lists.
 */
#include "platform/gtk/keys/grab_plan.hpp"

namespace tessil::gtk {

Result<KeyGrab> grab_for(const Shortcut& shortcut, const KeyboardMap& keyboard, const ModifierMasks& masks) {
  auto keycode = keyboard.keycode(shortcut.code);
  if (!keycode) return fail(keycode.error());
  return KeyGrab{shortcut, *keycode, x_modifiers(shortcut.modifiers, masks)};
}

RegrabPlan plan_regrab(const std::vector<KeyGrab>& held, const ModifierMasks& old_masks, const KeyboardMap& keyboard,
                       const ModifierMasks& masks) {
  RegrabPlan plan;
  for (const KeyGrab& grab : held) {
    auto now = grab_for(grab.shortcut, keyboard, masks);
    // New lock masks change the variants even when key and bits stay.
    if (now && now->keycode == grab.keycode && now->modifiers == grab.modifiers && masks == old_masks) {
      plan.keep.push_back(grab);
      continue;
    }
    // A lost combination is released too, because its grab still sits on the old keycode.
    plan.release.push_back(grab);
    if (now) {
      plan.take.push_back(*now);
    } else {
      plan.lost.push_back(to_string(grab.shortcut.combination()) + ": " + now.error());
    }
  }
  return plan;
}

}  // namespace tessil::gtk
