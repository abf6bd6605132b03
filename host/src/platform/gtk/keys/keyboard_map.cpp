/*
 * Finds keycodes by a key's physical position: a KeyCode indexes the table of XKB names, and that
 * name is looked up in the map built from the reported pairs.
 */
#include "platform/gtk/keys/keyboard_map.hpp"

#include <array>

namespace tessil::gtk {

namespace {

// In the order of the KeyCode enumeration.
constexpr std::array<std::string_view, kKeyCodeCount> kXkbNames = {
    "AC01", "AB05", "AB03", "AC03", "AD03", "AC04", "AC05", "AC06", "AD08", "AC07",  // A…J
    "AC08", "AC09", "AB07", "AB06", "AD09", "AD10", "AD01", "AD04", "AC02", "AD05",  // K…T
    "AD07", "AB04", "AD02", "AB02", "AD06", "AB01",                                  // U…Z
    "TAB",  "SPCE", "RTRN", "ESC",  "DELE", "BKSP", "AB09", "AB08", "AE11", "AE12",
    "UP",   "DOWN", "LEFT", "RGHT",
};

}  // namespace

// There is no range check, so `code` must be below kKeyCodeCount.
std::string_view xkb_key_name(KeyCode code) { return kXkbNames[static_cast<std::size_t>(code)]; }

KeyboardMap::KeyboardMap(const std::vector<std::pair<unsigned, std::string>>& names) {
  // emplace leaves an existing entry alone, which makes the first keycode win when a name repeats.
  for (const auto& [keycode, name] : names) by_name_.emplace(name, keycode);
}

Result<unsigned> KeyboardMap::keycode(KeyCode code) const {
  auto found = by_name_.find(xkb_key_name(code));
  if (found == by_name_.end()) {
    return fail("No key code for " + std::string(code_name(code)) + " in the current keyboard map");
  }
  return found->second;
}

}  // namespace tessil::gtk
