/*
 * Checks parse_shortcut, first with a table of texts that each give a combination or an error,
 * then with the debug lines it writes on the way. The text is split at plus signs and the parts
 * are handled from left to right: modifiers add up, a later key replaces an earlier one, and an
 * unknown part ends the parse with an error. A text that yields no key at all is an error too.
 */
#include "lib/shortcuts/shortcut_parser.hpp"

#include <gtest/gtest.h>

#include "lib/platform/std_log_sink.hpp"
#include "platform/headless/capturing_log.hpp"

namespace tessil {
namespace {

// Short flags keep the table rows readable. They join with |, so C | S means control and shift,
// and 0 means no modifier.
constexpr auto A = Modifiers::kAlt;
constexpr auto C = Modifiers::kControl;
constexpr auto S = Modifiers::kShift;

// A row holds either a combination or an error text, and the presence of the combination decides
// which of the two the test compares.
struct ParseCase {
  std::string text;
  std::optional<Combination> combination;  // none: fails with `error`
  std::string error;
};

// GoogleTest finds this by the argument's namespace, so it has to stay beside ParseCase. The
// quotes make leading spaces and empty texts visible in the output.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << '\'' << c.text << '\''; }

ParseCase parses(std::string text, std::uint8_t modifiers, KeyCode code) {
  return {std::move(text), Combination{Modifiers{modifiers}, code}, {}};
}
ParseCase refused(std::string text, std::string error) { return {std::move(text), std::nullopt, std::move(error)}; }

class ParseShortcut : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseShortcut, GivesTheCombinationOrTheError) {
  DiscardingLogSink log;
  const auto& c = GetParam();
  auto parsed = parse_shortcut(c.text, log);
  if (c.combination) {
    // The streamed error() is evaluated only when the assertion fails, which is just when there is
    // an error to read.
    ASSERT_TRUE(parsed) << parsed.error();
    // Comparing the written forms makes a mismatch readable, with names instead of raw flag and
    // key values.
    EXPECT_EQ(to_string(*parsed), to_string(*c.combination));
  } else {
    ASSERT_FALSE(parsed) << to_string(*parsed);
    EXPECT_EQ(parsed.error(), c.error);
  }
}

// Modifiers are accepted in mixed case and order, and repeats or synonyms collapse: mod, ctrl,
// control, cmd and super together still give C. In p+KeyQ the later key wins. The Key prefix must
// be spelled exactly, so KeyP passes but keyP and KEYP fail, while arrowUp and ARROWRIGHT show
// that named keys ignore case. Parts are not trimmed, and a++b fails on the empty part between the
// signs. The row with a zero byte gives lengths, because a plain literal would stop there: 13
// characters of message, the a and the zero make 15.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseShortcut,
    ::testing::Values(
        parses("mod+shift+KeyP", C | S, KeyCode::KeyP), parses("ctrl+SHIFT+p", C | S, KeyCode::KeyP),
        parses("Shift+Control+P", C | S, KeyCode::KeyP), parses("mod+alt+shift+KeyS", A | C | S, KeyCode::KeyS),
        parses("alt+ArrowLeft", A, KeyCode::ArrowLeft), parses("ALT+ARROWRIGHT", A, KeyCode::ArrowRight),
        parses("KeyA", 0, KeyCode::KeyA), parses("p+KeyQ", 0, KeyCode::KeyQ),
        parses("\u212A", 0, KeyCode::KeyK),  // the Kelvin sign lower-cases to k
        parses("mod+ctrl+control+cmd+super+Tab", C, KeyCode::Tab), parses("shift+shift+enter", S, KeyCode::Enter),
        parses("mod+alt+period", A | C, KeyCode::Period), parses("Escape", 0, KeyCode::Escape),
        parses("space+backspace+delete+comma+minus+equal+arrowUp+arrowdown", 0, KeyCode::ArrowDown),
        refused("", "Unknown key: "), refused("mod+", "Unknown key: "), refused("a++b", "Unknown key: "),
        refused("1", "Unknown key: 1"), refused("Digit1", "Unknown key: Digit1"), refused("F5", "Unknown key: F5"),
        refused("home", "Unknown key: home"), refused(" p", "Unknown key:  p"), refused("keyP", "Unknown key: keyP"),
        refused("KEYP", "Unknown key: KEYP"), refused("Key1", "Unknown key: Key1"),
        refused("Command", "Unknown key: Command"), refused("mod+Meta+KeyA", "Unknown key: Meta"),
        refused("ctrl+shift", "No key code found in shortcut"),
        refused(std::string(10000, '+'), "Unknown key: "), refused("a\tb", "Unknown key: a\tb"),
        refused(std::string("a\0", 2), std::string("Unknown key: a\0", 15)), refused("ß", "Unknown key: ß"),
        refused("\xFF", "Unknown key: \xFF")));

TEST(ParseShortcut, WritesItsDiagnosticLines) {
  headless::CapturingLog log;
  // Two lines describe the whole text, then each part gets one line, each modifier one more, and
  // success adds a last one. Only mod writes the platform note; ctrl below has a plain line.
  ASSERT_TRUE(parse_shortcut("mod+Shift+KeyP", log));
  EXPECT_EQ(log.out_lines(), (std::vector<std::string>{
                                 "🔍 DEBUG: Parsing shortcut: 'mod+Shift+KeyP'",
                                 "🔍 DEBUG: Shortcut parts: [\"mod\", \"Shift\", \"KeyP\"]",
                                 "🔍 DEBUG: Processing part 'mod' -> normalized 'mod'",
                                 "🔍 DEBUG: Added CONTROL modifier (non-macOS)",
                                 "🔍 DEBUG: Processing part 'Shift' -> normalized 'shift'",
                                 "🔍 DEBUG: Added SHIFT modifier",
                                 "🔍 DEBUG: Processing part 'KeyP' -> normalized 'p'",
                                 "✅ DEBUG: Successfully parsed shortcut: modifiers=Modifiers(CONTROL | SHIFT), key=KeyP",
                             }));
  log.clear();
  EXPECT_FALSE(parse_shortcut("ctrl+alt+X1", log));
  auto lines = log.out_lines();
  // Seven is two opening lines, two each for ctrl and alt, and one for X1.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[2], "🔍 DEBUG: Processing part 'ctrl' -> normalized 'ctrl'");
  EXPECT_EQ(lines[3], "🔍 DEBUG: Added CONTROL modifier");
  EXPECT_EQ(lines[5], "🔍 DEBUG: Added ALT modifier");
  EXPECT_EQ(lines[6], "🔍 DEBUG: Processing part 'X1' -> normalized 'x1'");  // an unknown part ends the lines
  log.clear();
  // With modifiers alone the parse reaches the end of the parts, and unlike the unknown part above
  // this failure does write a line.
  EXPECT_FALSE(parse_shortcut("ctrl+shift", log));
  EXPECT_EQ(log.out_lines().back(), "❌ DEBUG: No key code found in shortcut parts: [\"ctrl\", \"shift\"]");
}

}  // namespace
}  // namespace tessil
