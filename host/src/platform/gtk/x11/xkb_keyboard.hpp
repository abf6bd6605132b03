#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/gtk/keys/keyboard_map.hpp"
#include "platform/gtk/keys/x_key_events.hpp"

typedef struct _XDisplay Display;

namespace tessil::gtk {

/// Every keycode of the display's keyboard with its XKB key name ("AD01"…); empty when the
/// server has no XKB.
std::vector<std::pair<unsigned, std::string>> read_xkb_key_names(Display* display);

/// The keyboard map of the display, read afresh.
KeyboardMap read_keyboard_map(Display* display);

/// The modifier bits Alt_L and Num_Lock are bound to (Mod1 for Alt when it is bound to none).
ModifierMasks read_modifier_masks(Display* display);

}  // namespace tessil::gtk
