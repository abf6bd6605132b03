#pragma once

#include <string>
#include <vector>

#include "platform/gtk/keys/keyboard_map.hpp"
#include "platform/gtk/keys/x_key_events.hpp"

namespace tessil::gtk {

/// One registered combination as it is grabbed: its key's keycode and the X bits of its
/// modifiers (grabbed with every lock variant of them).
struct KeyGrab {
  Shortcut shortcut;
  unsigned keycode = 0;
  unsigned modifiers = 0;
};

/// The grab of `shortcut` in `keyboard` with `masks`; the keyboard's error when its key is gone.
Result<KeyGrab> grab_for(const Shortcut& shortcut, const KeyboardMap& keyboard, const ModifierMasks& masks);

/// What a change of the keyboard map asks of the grabs held: keep those whose key and bits are
/// unchanged, release the others (with the old masks) and take them again where they are now;
/// a combination whose key is gone is lost, with the reason.
struct RegrabPlan {
  std::vector<KeyGrab> keep;
  std::vector<KeyGrab> release;
  std::vector<KeyGrab> take;
  std::vector<std::string> lost;
};

RegrabPlan plan_regrab(const std::vector<KeyGrab>& held, const ModifierMasks& old_masks, const KeyboardMap& keyboard,
                       const ModifierMasks& masks);

}  // namespace tessil::gtk
