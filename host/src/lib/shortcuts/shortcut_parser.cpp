/*
 * Turns a shortcut text into a modifier set and one key by cutting it at each plus sign,
 * normalising the parts and looking them up in two constant word tables. Modifiers are tried
 * before keys, and the first part found in neither ends the parse. For example, "mod+alt+KeyS"
 * becomes Control and Alt with the key S. All working state is local, and the parts are views into
 * the caller's text.
 */
#include "lib/shortcuts/shortcut_parser.hpp"

#include <optional>
#include <string>
#include <vector>

#include "lib/shortcuts/unicode_lowercase.hpp"

namespace tessil {

namespace {

struct ModifierWord {
  std::string_view word;
  std::uint8_t modifier;
  std::string_view line;
};

// The words must be lower case, because they are compared with normalised parts.
constexpr ModifierWord kModifierWords[] = {
    {"shift", Modifiers::kShift, "🔍 DEBUG: Added SHIFT modifier"},
    {"alt", Modifiers::kAlt, "🔍 DEBUG: Added ALT modifier"},
    {"ctrl", Modifiers::kControl, "🔍 DEBUG: Added CONTROL modifier"},
    {"control", Modifiers::kControl, "🔍 DEBUG: Added CONTROL modifier"},
    // The platform's command modifier is Control here; Super and Meta are never used.
    {"mod", Modifiers::kControl, "🔍 DEBUG: Added CONTROL modifier (non-macOS)"},
    {"cmd", Modifiers::kControl, "🔍 DEBUG: Added CONTROL modifier (non-macOS)"},
    {"super", Modifiers::kControl, "🔍 DEBUG: Added CONTROL modifier (non-macOS)"},
};

struct KeyWord {
  std::string_view word;
  KeyCode code;
};

constexpr KeyWord kNamedKeys[] = {
    {"tab", KeyCode::Tab},           {"space", KeyCode::Space},         {"enter", KeyCode::Enter},
    {"escape", KeyCode::Escape},     {"delete", KeyCode::Delete},       {"backspace", KeyCode::Backspace},
    {"period", KeyCode::Period},     {"comma", KeyCode::Comma},         {"minus", KeyCode::Minus},
    {"equal", KeyCode::Equal},       {"arrowup", KeyCode::ArrowUp},     {"arrowdown", KeyCode::ArrowDown},
    {"arrowleft", KeyCode::ArrowLeft}, {"arrowright", KeyCode::ArrowRight},
};

// There is always at least one part: an empty text gives one empty part, and "a++b" gives "a", ""
// and "b". When no plus is left, `substr` with `npos` takes the whole remainder.
std::vector<std::string_view> split_parts(std::string_view text) {
  std::vector<std::string_view> parts;
  for (;;) {
    const auto plus = text.find('+');
    parts.push_back(text.substr(0, plus));
    if (plus == std::string_view::npos) return parts;
    text.remove_prefix(plus + 1);
  }
}

std::string render_parts(const std::vector<std::string_view>& parts) {
  std::string text = "[";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += ", ";
    text += '"';
    text += parts[i];
    text += '"';
  }
  text += ']';
  return text;
}

// "KeyS" is cut to "S" and lowered to "s", the form `key_word` expects. The prefix is
// case-sensitive, so "keyS" stays whole as "keys" and is not a known word. The check on the fourth
// byte keeps a fragment of a multi-byte character from being cut off on its own.
std::string normalise(std::string_view part) {
  if (part.size() == 4 && part.starts_with("Key") && static_cast<unsigned char>(part[3]) < 0x80) {
    return unicode_lowercase(part.substr(3));
  }
  return unicode_lowercase(part);
}

std::optional<KeyCode> key_word(std::string_view word) {
  if (word.size() == 1 && word[0] >= 'a' && word[0] <= 'z') {
    // Relies on the letter codes being consecutive from `KeyA`: "c" lies 2 after "a" and so gives
    // `KeyA` + 2.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::KeyA) + (word[0] - 'a'));
  }
  for (const auto& key : kNamedKeys) {
    if (key.word == word) return key.code;
  }
  return std::nullopt;
}

}  // namespace

Result<Combination> parse_shortcut(std::string_view text, LogSink& log) {
  log.out("🔍 DEBUG: Parsing shortcut: '" + std::string(text) + "'");
  const auto parts = split_parts(text);
  log.out("🔍 DEBUG: Shortcut parts: " + render_parts(parts));

  Modifiers modifiers;
  std::optional<KeyCode> key;
  for (const auto part : parts) {
    const std::string normalised = normalise(part);
    log.out("🔍 DEBUG: Processing part '" + std::string(part) + "' -> normalized '" + normalised + "'");
    bool is_modifier = false;
    for (const auto& word : kModifierWords) {
      if (word.word != normalised) continue;
      modifiers = modifiers.with(word.modifier);
      log.out(word.line);
      is_modifier = true;
      break;
    }
    if (is_modifier) continue;
    if (auto code = key_word(normalised)) {
      // A later key overwrites this one, so "a+b" yields B.
      key = code;
      continue;
    }
    // An empty part also ends here, since no table holds an empty word.
    return fail("Unknown key: " + std::string(part));
  }
  // Reached without a key only when every part was a modifier, as in "ctrl+shift".
  if (!key) {
    log.out("❌ DEBUG: No key code found in shortcut parts: " + render_parts(parts));
    return fail("No key code found in shortcut");
  }
  log.out("✅ DEBUG: Successfully parsed shortcut: modifiers=" + to_string(modifiers) +
          ", key=" + std::string(code_name(*key)));
  return Combination{modifiers, *key};
}

}  // namespace tessil
