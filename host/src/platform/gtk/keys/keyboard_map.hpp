#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/core/result.hpp"
#include "lib/platform/hot_keys.hpp"

namespace tessil::gtk {

/// The XKB name of the physical key a code stands for ("AD01" for KeyQ, "SPCE" for Space).
/// Keys are found by position, not by the symbol the layout puts on them, as UI Events codes are.
std::string_view xkb_key_name(KeyCode code);

/// The keyboard's keycodes by XKB key name, as the X server reported them.
class KeyboardMap {
 public:
  KeyboardMap() = default;
  /// From (keycode, key name) pairs; the first keycode of a name wins.
  explicit KeyboardMap(const std::vector<std::pair<unsigned, std::string>>& names);

  /// The keycode of `code`, or "No key code for <code> in the current keyboard map".
  Result<unsigned> keycode(KeyCode code) const;

 private:
  std::map<std::string, unsigned, std::less<>> by_name_;
};

}  // namespace tessil::gtk
