/*
 * Converts combinations to X modifier bits and X key events back to shortcut reports. Grabs cover
 * each lock variant, while translate masks the lock bits out again, so one registered entry serves
 * them all. What was pressed is remembered by keycode until its release.
 */
#include "platform/gtk/keys/x_key_events.hpp"

#include <algorithm>
#include <string>

namespace tessil::gtk {

Status check_combination(const Combination& combination) {
  const auto index = static_cast<std::size_t>(combination.code);
  // This test must come first: the code_name call below is reached only with a key number in
  // range.
  if (index >= kKeyCodeCount) return fail("Hot key has no key the service knows (key number " + std::to_string(index) + ")");
  constexpr std::uint8_t kKnown = Modifiers::kAlt | Modifiers::kControl | Modifiers::kShift;
  if ((combination.modifiers.bits & ~kKnown) != 0) {
    return fail("Hot key has modifiers other than Alt, Control and Shift: " + std::string(code_name(combination.code)) +
                " with modifier bits " + std::to_string(combination.modifiers.bits));
  }
  return {};
}

unsigned x_modifiers(Modifiers modifiers, const ModifierMasks& masks) {
  unsigned bits = 0;
  if (modifiers.has(Modifiers::kShift)) bits |= xmask::kShift;
  if (modifiers.has(Modifiers::kControl)) bits |= xmask::kControl;
  if (modifiers.has(Modifiers::kAlt)) bits |= masks.alt;
  return bits;
}

std::vector<unsigned> grab_variants(unsigned modifiers, const ModifierMasks& masks) {
  std::vector<unsigned> variants;
  // With Control (4) and NumLock on Mod2 (16) this gives 4, 6, 20 and 22; with num_lock 0 the
  // duplicates drop out and leave 4 and 6.
  for (unsigned extra : {0u, xmask::kLock, masks.num_lock, xmask::kLock | masks.num_lock}) {
    unsigned variant = modifiers | extra;
    if (std::find(variants.begin(), variants.end(), variant) == variants.end()) variants.push_back(variant);
  }
  return variants;
}

void KeyEventTranslator::add(unsigned keycode, unsigned modifiers, const Shortcut& shortcut) {
  registered_[{keycode, modifiers}] = shortcut;
}

void KeyEventTranslator::clear() { registered_.clear(); }

std::optional<KeyReport> KeyEventTranslator::translate(const RawKeyEvent& event) {
  if (!event.press) {
    // Looked up by keycode alone, so letting go of Control before the key still finds the
    // shortcut.
    auto held = down_.find(event.keycode);
    if (held == down_.end()) return std::nullopt;  // a modifier, or a key pressed before its grab
    KeyReport report{held->second, KeyState::Released};
    down_.erase(held);
    return report;
  }
  if (down_.contains(event.keycode)) return std::nullopt;  // auto-repeat of a held key
  auto found = registered_.find({event.keycode, event.state & masks_.matched()});
  if (found == registered_.end()) return std::nullopt;
  down_[event.keycode] = found->second;
  return KeyReport{found->second, KeyState::Pressed};
}

}  // namespace tessil::gtk
