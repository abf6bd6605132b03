#pragma once

// Synthetic front-end files for the benchmarks that serve a build of realistic size.

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tessil::bench {

/// Minified-script-like text of `size` bytes drawn from `draw`: recurring phrases (the first
/// `phrases` of a fixed vocabulary of 6,000) mixed with one-off names and numbers, which brotli
/// shrinks about as much as a real bundle (3 to 4 times).
template <class Random>
std::string script_text(Random& draw, std::size_t size, int phrases) {
  static const std::vector<std::string> kPhrases = [] {
    std::mt19937 rng(7);
    std::vector<std::string> words;
    for (int i = 0; i < 3000; ++i) {
      std::string word;
      const int length = 2 + static_cast<int>(rng() % 9);
      for (int k = 0; k < length; ++k) word += static_cast<char>('a' + rng() % 26);
      words.push_back(word);
    }
    static constexpr std::string_view kPunctuation[] = {"(", ")", "{", "}", ",", ";", ".", "=", ":", "?", "&&",
                                                        "return ", "function ", "const ", "\n"};
    std::vector<std::string> phrases;
    for (int i = 0; i < 6000; ++i) {
      std::string phrase;
      const int tokens = 4 + static_cast<int>(rng() % 12);
      for (int k = 0; k < tokens; ++k) {
        phrase += k % 2 ? std::string(kPunctuation[rng() % std::size(kPunctuation)]) : words[rng() % words.size()];
      }
      phrases.push_back(phrase);
    }
    return phrases;
  }();
  std::string out;
  out.reserve(size + 256);
  while (out.size() < size) {
    if (draw() % 100 < 85) {
      // A few phrases recur far more often than the rest, as in real code.
      const double u = static_cast<double>(draw() % 1'000'000) / 1e6;
      out += kPhrases[static_cast<std::size_t>(u * u * u * u * phrases)];
    } else {
      for (int k = 0; k < 3; ++k) out += static_cast<char>('a' + draw() % 26);
      out += std::to_string(draw() % 1000);
    }
  }
  out.resize(size);
  return out;
}

}  // namespace tessil::bench
