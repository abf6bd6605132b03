/*
 * Translates key codes to names and back through one table indexed by the enum's value, and builds
 * the diagnostic text of combinations on top of it. Lookup by code indexes directly and lookup by
 * name scans the same table, so the two cannot disagree.
 */
#include "lib/platform/hot_keys.hpp"

namespace tessil {

namespace {

// Must follow the order of KeyCode, since the position is the code. A missing entry would still
// compile and leave an empty name at the end.
constexpr std::array<std::string_view, kKeyCodeCount> kCodeNames = {
    "KeyA", "KeyB", "KeyC", "KeyD", "KeyE", "KeyF", "KeyG", "KeyH", "KeyI", "KeyJ",
    "KeyK", "KeyL", "KeyM", "KeyN", "KeyO", "KeyP", "KeyQ", "KeyR", "KeyS", "KeyT",
    "KeyU", "KeyV", "KeyW", "KeyX", "KeyY", "KeyZ", "Tab", "Space", "Enter", "Escape",
    "Delete", "Backspace", "Period", "Comma", "Minus", "Equal", "ArrowUp", "ArrowDown",
    "ArrowLeft", "ArrowRight",
};

constexpr std::array<KeyCode, kKeyCodeCount> make_all_codes() {
  std::array<KeyCode, kKeyCodeCount> codes{};
  for (std::size_t i = 0; i < kKeyCodeCount; ++i) codes[i] = static_cast<KeyCode>(i);
  return codes;
}

constexpr std::array<KeyCode, kKeyCodeCount> kAllCodes = make_all_codes();

}  // namespace

std::string_view code_name(KeyCode code) { return kCodeNames[static_cast<std::size_t>(code)]; }

std::optional<KeyCode> code_from_name(std::string_view name) {
  for (std::size_t i = 0; i < kKeyCodeCount; ++i) {
    if (kCodeNames[i] == name) return static_cast<KeyCode>(i);
  }
  return std::nullopt;
}

const std::array<KeyCode, kKeyCodeCount>& all_key_codes() { return kAllCodes; }

std::string to_string(Modifiers modifiers) {
  if (modifiers.empty()) return "Modifiers(0x0)";
  std::string members;
  // Bits 5 (1 for Alt plus 4 for Shift) give "ALT | SHIFT"; the separator goes in only once a name
  // is there.
  auto add = [&](std::uint8_t bit, std::string_view name) {
    if (!modifiers.has(bit)) return;
    if (!members.empty()) members += " | ";
    members += name;
  };
  add(Modifiers::kAlt, "ALT");
  add(Modifiers::kControl, "CONTROL");
  add(Modifiers::kShift, "SHIFT");
  std::string text = "Modifiers(";
  text += members;
  text += ')';
  return text;
}

std::string to_string(const Combination& combination) {
  std::string text = "(";
  text += to_string(combination.modifiers);
  text += ", ";
  text += code_name(combination.code);
  text += ')';
  return text;
}

}  // namespace tessil
