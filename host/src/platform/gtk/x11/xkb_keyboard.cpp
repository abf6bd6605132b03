/*
 * Asks the X server for the names of the physical keys and for the modifier bits that Alt and Num
 * Lock are bound to, and returns both as plain values.
 */
#include "platform/gtk/x11/xkb_keyboard.hpp"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstring>

namespace tessil::gtk {

std::vector<std::pair<unsigned, std::string>> read_xkb_key_names(Display* display) {
  std::vector<std::pair<unsigned, std::string>> names;
  // With no map parts requested this gives little more than the keycode range; `XkbGetNames` then
  // fills in the names.
  XkbDescPtr keyboard = XkbGetMap(display, 0, XkbUseCoreKbd);
  if (keyboard == nullptr) return names;
  if (XkbGetNames(display, XkbKeyNamesMask, keyboard) == Success && keyboard->names != nullptr &&
      keyboard->names->keys != nullptr) {
    // The counter is wider than a KeyCode, which would wrap at 255 and never end the loop.
    for (unsigned keycode = keyboard->min_key_code; keycode <= keyboard->max_key_code; ++keycode) {
      const char* name = keyboard->names->keys[keycode].name;
      // Names are up to four characters and not terminated when they use all four.
      std::string text(name, strnlen(name, XkbKeyNameLength));
      if (!text.empty()) names.emplace_back(keycode, std::move(text));
    }
  }
  XkbFreeKeyboard(keyboard, 0, True);
  return names;
}

KeyboardMap read_keyboard_map(Display* display) { return KeyboardMap(read_xkb_key_names(display)); }

ModifierMasks read_modifier_masks(Display* display) {
  ModifierMasks masks;
  // Zero means the key is bound to no modifier. Alt then falls back to Mod1, while Num Lock stays
  // 0.
  unsigned alt = XkbKeysymToModifiers(display, XK_Alt_L);
  masks.alt = alt != 0 ? alt : xmask::kMod1;
  masks.num_lock = XkbKeysymToModifiers(display, XK_Num_Lock);
  return masks;
}

}  // namespace tessil::gtk
