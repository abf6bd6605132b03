// The bounded parser reads with a quick reader and falls back on the reference reader. The two
// must agree: on a text the reference refuses, the quick one gives nothing (so every refusal
// is the reference's description), and on a text both take, the trees are the same down to the
// kind of each number.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "lib/json/bounded_parser.hpp"
#include "lib/json/described_reader.hpp"
#include "lib/json/fast_reader.hpp"

namespace tessil {
namespace {

using nlohmann::json;

// Equal values of the same kinds: nlohmann's == calls 1, 1u and 1.0 equal.
bool same_tree(const json& a, const json& b) {
  // Comparing the types first keeps signed, unsigned and floating numbers apart, at every level
  // the recursion reaches.
  if (a.type() != b.type()) return false;
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!same_tree(a[i], b[i])) return false;
    }
    return true;
  }
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    // Objects iterate in key order, not in the order of the text, so both sides can be walked in
    // step; the equal sizes keep `ib` from running past its end.
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
      if (ia.key() != ib.key() || !same_tree(ia.value(), ib.value())) return false;
    }
    return true;
  }
  if (a.is_number_float()) return a.dump() == b.dump();  // -0.0 apart from 0.0
  // Only values of one same kind get here, so == no longer converts between number kinds.
  return a == b;
}

// Checks the agreement on one text; true when the quick reader took it.
bool expect_agreement(const std::string& text, const std::string& name) {
  auto reference = read_json_described(text);
  auto fast = read_json_fast(text);
  auto bounded = parse_bounded_json(text);
  // The reference decides. When it refuses, the quick reader must give nothing and the bounded
  // parser must repeat the reference's description word for word.
  if (!reference) {
    EXPECT_FALSE(fast) << name << ": the quick reader took a text the reference refuses (" << reference.error()
                       << "): " << fast->dump();
    EXPECT_FALSE(bounded) << name;
    // The description is read only if there is one; a text wrongly taken has already failed the
    // check above.
    if (!bounded) {
      EXPECT_EQ(bounded.error(), reference.error()) << name;
    }
    return false;
  }
  // The quick reader may decline a sound text, which is no disagreement: the bounded parser's tree
  // is still compared below.
  if (fast) {
    EXPECT_TRUE(same_tree(*fast, *reference)) << name << ": " << fast->dump() << " vs " << reference->dump();
  }
  EXPECT_TRUE(bounded && same_tree(*bounded, *reference)) << name;
  return fast.has_value();
}

// Depth 2 with `[`, nothing and `]` gives `[[]]`; `inner` stands inside the deepest level.
std::string nested(std::size_t depth, const std::string& open, const std::string& inner, const std::string& close) {
  std::string text;
  for (std::size_t i = 0; i < depth; ++i) text += open;
  text += inner;
  for (std::size_t i = 0; i < depth; ++i) text += close;
  return text;
}

// More members than the quick reader inserts one by one, out of order, some keys repeated;
// `dropped` is the first value of a repeated key, which the last one replaces.
std::string large_object(const std::string& dropped = "0") {
  std::string text = "{\"k3\":" + dropped + ",";
  // `i` runs from 40 down to 1, so the keys go from `k15` down to `k0`, then from `k24` down to
  // `k1`. `k3` is written three times, with `dropped`, 28 and 3, and ends as 3. With the empty key
  // added at the end, 42 written members leave 26 in the tree.
  for (int i = 40; i > 0; --i) text += "\"k" + std::to_string(i % 25) + "\":" + std::to_string(i) + ",";
  return text + "\"\":[]}";
}

// How the bounded parser must end on a text.
enum class Outcome {
  Quick,    // taken, by the quick reader
  Slow,     // taken, by the reference reader alone
  Refused,  // refused by both
};

// One row of the table; `name` also becomes part of the test's name, so it must be unique and made
// of letters, digits or underscores.
struct Case {
  std::string name;
  std::string text;
  Outcome outcome;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class JsonReaders : public testing::TestWithParam<Case> {};

TEST_P(JsonReaders, AgreeOnTreesAndRefusals) {
  bool quick = expect_agreement(GetParam().text, GetParam().name);
  if (GetParam().outcome == Outcome::Refused) {
    // Agreement alone would also hold if both readers took the text, so the refusal itself is
    // checked here.
    EXPECT_FALSE(read_json_described(GetParam().text)) << "the text was taken";
  } else {
    EXPECT_TRUE(read_json_described(GetParam().text)) << "the text was refused";
    // Fails in both directions: when a `Quick` text starts to need the reference reader, and when
    // a `Slow` one is suddenly taken by the quick reader.
    EXPECT_EQ(quick, GetParam().outcome == Outcome::Quick) << "quick reader use";
  }
}

// Some rows come in pairs around a limit. A dropped member of `kMaxJsonDepth - 1` arrays plus the
// object around it is exactly at the depth limit; one array more is refused, although a later
// value replaces that member. 18446744073709551615 is the largest unsigned 64-bit integer and goes
// the quick way, while the next one does not. `1e-05` and the string "-0" contain the characters
// of a negative zero without being one, and must stay quick.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonReaders,
    testing::Values(
        // Taken by both.
        Case{"Object", R"({"b":[1,-2,2.5,"é",null,true,false],"a":{}})", Outcome::Quick},
        Case{"RepeatedKeyKeepsTheLast", R"({"a":1,"a":[2]})", Outcome::Quick},
        Case{"LargeObjectWithRepeatedKeys", large_object(), Outcome::Quick},
        Case{"LargeObjectDroppingADeepestMember", large_object(nested(kMaxJsonDepth - 1, "[", "", "]")), Outcome::Quick},
        Case{"UnsignedAndSignedIntegers", "[0, 7, -7, 18446744073709551615, -9223372036854775808]", Outcome::Quick},
        Case{"NegativeZeroFloat", "[-0.0, 0.0, -0e1]", Outcome::Quick},
        Case{"NegativeZeroInteger", "[-0, 0]", Outcome::Slow},
        Case{"NegativeZeroInAStringOnly", R"(["-0", 1])", Outcome::Quick},
        Case{"NegativeExponentBesideZero", "[1e-05, 0]", Outcome::Quick},
        Case{"IntegerBeyond64Bits", "[18446744073709551616, -9223372036854775809]", Outcome::Slow},
        Case{"Underflow", "[1e-400, 2.4703282292062328e-324]", Outcome::Quick},
        Case{"Exponents", "[1E2, 1e+2, 0.1e1, 123456789012345678901234567890e-10]", Outcome::Quick},
        Case{"Escapes", R"(["\u00e9\ud83d\ude00\u0000\n\"\\\/"])", Outcome::Quick},
        Case{"Scalar", " \t\r\n true \n", Outcome::Quick},
        Case{"ByteOrderMark", "\xEF\xBB\xBF[1]", Outcome::Slow},
        Case{"DeepestArrays", nested(kMaxJsonDepth, "[", "", "]"), Outcome::Quick},
        Case{"DeepestObjects", nested(kMaxJsonDepth, R"({"a":)", "1", "}"), Outcome::Quick},
        // Refused by the reference.
        Case{"TooDeepArrays", nested(kMaxJsonDepth + 1, "[", "", "]"), Outcome::Refused},
        Case{"TooDeepObjects", nested(kMaxJsonDepth + 1, R"({"a":)", "1", "}"), Outcome::Refused},
        Case{"LargeObjectDroppingATooDeepMember", large_object(nested(kMaxJsonDepth, "[", "", "]")), Outcome::Refused},
        Case{"LargeObjectDroppingAFarTooDeepMember", large_object(nested(1000, "[", "", "]")), Outcome::Refused},
        Case{"FarTooDeep", nested(5000, "[", "", "]"), Outcome::Refused},
        Case{"LoneLowSurrogate", R"(["\udc00"])", Outcome::Refused},
        Case{"LoneHighSurrogate", R"(["\ud800"])", Outcome::Refused},
        Case{"HighSurrogateThenLetter", R"(["\ud800\u0041"])", Outcome::Refused},
        Case{"BadEscape", R"(["\x"])", Outcome::Refused},
        Case{"RawControlCharacter", "[\"a\x01\"]", Outcome::Refused},
        Case{"InvalidUtf8InString", "[\"\xC3\x28\"]", Outcome::Refused},
        Case{"InvalidUtf8Outside", "[1]\xFF", Outcome::Refused},
        Case{"EncodedSurrogate", "[\"\xED\xA0\x80\"]", Outcome::Refused},
        Case{"FloatOutOfRange", "[1e400, -1e400]", Outcome::Refused},
        Case{"HugeInteger", "[" + std::string(400, '9') + "]", Outcome::Refused},
        Case{"LeadingZero", "[01]", Outcome::Refused},
        Case{"BareDot", "[1.]", Outcome::Refused},
        Case{"PlusSign", "[+1]", Outcome::Refused},
        Case{"NaN", "[NaN]", Outcome::Refused},
        Case{"TrailingComma", "[1,]", Outcome::Refused},
        Case{"MissingValue", R"({"a"})", Outcome::Refused},
        Case{"TrailingText", "{} x", Outcome::Refused},
        Case{"TwoDocuments", "{} {}", Outcome::Refused},
        Case{"Truncated", R"({"a":)", Outcome::Refused},
        Case{"NulAfterDocument", std::string("{\"cmd\":\"x\"}\0junk", 16), Outcome::Refused},
        Case{"NulAfterValue", std::string("[1\0]", 4), Outcome::Refused},
        Case{"NulInString", std::string("[\"a\0\"]", 6), Outcome::Refused},
        Case{"Empty", "", Outcome::Refused},
        Case{"Blank", "  ", Outcome::Refused}),
    [](const auto& info) { return info.param.name; });

TEST(JsonReaders, RefuseTextsOverTheSizeCapAlike) {
  // Brackets and quotes put this four bytes over the cap. The text is otherwise sound, so its size
  // is the only ground for refusal.
  std::string text = "[\"" + std::string(kMaxJsonBytes, 'x') + "\"]";
  auto bounded = parse_bounded_json(text);
  ASSERT_FALSE(bounded);
  EXPECT_EQ(bounded.error(), read_json_described(text).error());
  EXPECT_NE(bounded.error().find("exceeds the limit"), std::string::npos);
}

// Random documents, some of them damaged: whatever the text, the two readers agree.
class RandomDocuments {
 public:
  explicit RandomDocuments(unsigned seed) : rng_(seed) {}

  std::string next() {
    std::string text = value(0);
    // One document in four gets one or two edits. The loop stops when the text has become empty,
    // as `pick` needs at least one choice.
    for (int damage = pick(4) == 0 ? 1 + pick(2) : 0; damage > 0 && !text.empty(); --damage) {
      static const std::string kBytes = "{}[],:\" \\-0.eE1ux\x01\xC3\xA9\xED\xFF";
      // The position is always that of an existing byte, so an insertion goes before it and never
      // at the very end. An edit can leave the text valid, for example an added space, so no
      // outcome is assumed for damaged documents.
      const std::size_t at = pick(static_cast<int>(text.size()));
      switch (pick(3)) {
        case 0: text.erase(at, 1); break;
        case 1: text.insert(at, 1, kBytes[pick(static_cast<int>(kBytes.size()))]); break;
        default: text[at] = kBytes[pick(static_cast<int>(kBytes.size()))]; break;
      }
    }
    return text;
  }

 private:
  // Gives 0 to n - 1, both included; n must be at least 1.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  std::string space() {
    static const char* kSpaces[] = {"", "", "", " ", "\n", "\t", "\r\n  "};
    // The 7 is the length of the array above and must change with it. Three of the entries are
    // empty, so many places get no space at all.
    return kSpaces[pick(7)];
  }

  std::string value(int depth) {
    // The kinds are 0 object, 1 array, 2 number, 3 string and 4 word. From depth 5 on only the
    // last three are drawn, which ends the recursion and keeps the nesting at five levels or
    // fewer.
    const int kind = depth >= 5 ? 2 + pick(3) : pick(5);
    if (kind == 0 || kind == 1) {
      const bool object = kind == 0;
      std::string text = object ? "{" : "[";
      // The count is drawn once, from 0 to 4, so empty objects and arrays occur too.
      for (int i = 0, n = pick(5); i < n; ++i) {
        if (i > 0) text += ",";
        text += space();
        // Keys are built from a few short pieces, so repeated and empty keys can turn up within
        // one object.
        if (object) text += string() + space() + ":" + space();
        text += value(depth + 1) + space();
      }
      return text + (object ? "}" : "]");
    }
    if (kind == 2) return number();
    if (kind == 3) return string();
    static const char* kWords[] = {"true", "false", "null"};
    return kWords[pick(3)];
  }

  std::string number() {
    // Besides plain forms, these stand at the edges where the kind or value of a number changes:
    // the largest signed and unsigned 64-bit integers and their successors, an integer below the
    // signed range, and the smallest and largest doubles.
    static const char* kForms[] = {"0",    "-0",   "-0.0", "7",   "-12", "3.25", "1e5",  "1E-3", "-0e2",
                                   "1e-400", "9223372036854775807", "9223372036854775808",
                                   "18446744073709551615", "18446744073709551616", "-9223372036854775809",
                                   "0.30000000000000004", "4.9e-324", "1.7976931348623157e308"};
    // The generator yields 0 to 4294967295, so taking away 2147483648 gives the signed 32-bit
    // range. One number in three is made this way.
    if (pick(3) == 0) return std::to_string(static_cast<long long>(rng_()) - (1ll << 31));
    return kForms[pick(static_cast<int>(std::size(kForms)))];
  }

  std::string string() {
    // The pieces are JSON source text: `\\n` adds a backslash and an n, not a line break. Each
    // escape is whole, and the surrogate pair is a single piece, so strings are sound until damage
    // is done.
    static const char* kPieces[] = {"a", "key", "é", "😀", "\\n", "\\\"", "\\\\", "\\u00e9", "\\ud83d\\ude00",
                                    "\\u0000", "-0", " ", "\\/", "\\t"};
    std::string text = "\"";
    for (int i = 0, n = pick(4); i < n; ++i) text += kPieces[pick(static_cast<int>(std::size(kPieces)))];
    return text + "\"";
  }

  std::mt19937 rng_;
};

TEST(JsonReaders, AgreeOnRandomAndDamagedDocuments) {
  // The fixed seed gives the same documents on each run of the same build, so a failing document
  // number can be found again.
  RandomDocuments documents(20261217);
  int quick = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string text = documents.next();
    quick += expect_agreement(text, "document " + std::to_string(i) + ": " + text);
    // Stops at the first document that disagrees, whose text is already in the message, instead of
    // reporting thousands more.
    if (HasFailure()) return;
  }
  // Most sound documents go the quick way; damaged ones and "-0" integers do not.
  EXPECT_GT(quick, 8000);
}

}  // namespace
}  // namespace tessil
