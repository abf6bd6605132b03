#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "lib/platform/hot_keys.hpp"

namespace tessil::gtk {

/// The core X modifier bits, as the X protocol numbers them (Xlib's ShiftMask and so on); kept
/// here so the pure logic below needs no X header.
namespace xmask {
inline constexpr unsigned kShift = 1u << 0;
inline constexpr unsigned kLock = 1u << 1;
inline constexpr unsigned kControl = 1u << 2;
inline constexpr unsigned kMod1 = 1u << 3;
inline constexpr unsigned kMod2 = 1u << 4;
}  // namespace xmask

/// Which X modifier bits Alt and NumLock are bound to in the current keyboard map (normally
/// Mod1 and Mod2); `num_lock` is 0 when no key is NumLock.
struct ModifierMasks {
  unsigned alt = xmask::kMod1;
  unsigned num_lock = xmask::kMod2;

  /// The bits a combination's modifiers can set: Shift, Control and Alt.
  unsigned matched() const { return xmask::kShift | xmask::kControl | alt; }
  friend bool operator==(const ModifierMasks&, const ModifierMasks&) = default;
};

/// Ok when the combination can be grabbed: modifiers among Alt, Control and Shift, and one of
/// the 40 keys. Otherwise a registration error that says which part is wrong.
Status check_combination(const Combination& combination);

/// The X modifier bits of a combination's modifier set.
unsigned x_modifiers(Modifiers modifiers, const ModifierMasks& masks);

/// The modifier states one combination is grabbed with, so CapsLock or NumLock being on never
/// stops it: as is, with Lock, with NumLock and with both (two when there is no NumLock).
std::vector<unsigned> grab_variants(unsigned modifiers, const ModifierMasks& masks);

/// One key event as X delivered it.
struct RawKeyEvent {
  bool press = true;
  unsigned keycode = 0;
  unsigned state = 0;  ///< the modifier and button bits of the event
};

/// What the hot-key service reports for an event.
struct KeyReport {
  Shortcut shortcut;
  KeyState state = KeyState::Pressed;
};

/// Turns the key events of grabbed keys into one press and one release per hold. X repeats a
/// held key as a stream of presses (detectable auto-repeat turns off the fake releases); only
/// the first press of a key is reported, and its release reports the same shortcut, whatever
/// modifiers are still down by then.
class KeyEventTranslator {
 public:
  explicit KeyEventTranslator(ModifierMasks masks = {}) : masks_(masks) {}

  void set_masks(ModifierMasks masks) { masks_ = masks; }
  const ModifierMasks& masks() const { return masks_; }
  /// Makes `keycode` with exactly the modifier bits `modifiers` (of Shift, Control, Alt) report
  /// `shortcut`.
  void add(unsigned keycode, unsigned modifiers, const Shortcut& shortcut);
  /// Forgets the registered keys; keys held now still report their release.
  void clear();
  bool empty() const { return registered_.empty(); }

  std::optional<KeyReport> translate(const RawKeyEvent& event);

 private:
  ModifierMasks masks_;
  std::map<std::pair<unsigned, unsigned>, Shortcut> registered_;  // (keycode, modifiers)
  std::map<unsigned, Shortcut> down_;                              // keycode → shortcut pressed
};

}  // namespace tessil::gtk
