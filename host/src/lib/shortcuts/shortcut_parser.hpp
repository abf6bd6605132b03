#pragma once

#include <string_view>

#include "lib/core/result.hpp"
#include "lib/platform/hot_keys.hpp"
#include "lib/platform/services.hpp"

namespace tessil {

/// Turns a stored shortcut text such as "mod+alt+shift+KeyS" into the combination the hot-key
/// service registers and reports. The text is split at every "+" (empty parts kept); a part
/// "Key" + one ASCII character stands for that character; any other part is lower-cased by the
/// Unicode rules and looked up in the word table: the modifiers shift, alt, ctrl/control and
/// mod/cmd/super (all three Control on this platform), the letters a–z and the named keys tab,
/// space, enter, escape, delete, backspace, period, comma, minus, equal and the four arrows.
/// Repeated modifiers count once; the last key wins. Fails with "Unknown key: " + the first
/// unknown part as written, or "No key code found in shortcut". Writes its diagnostic lines to
/// `log`; keeps no state, so it may run on several threads at once.
Result<Combination> parse_shortcut(std::string_view text, LogSink& log);

}  // namespace tessil
