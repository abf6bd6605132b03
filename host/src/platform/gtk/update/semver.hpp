#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <vector>

#include "lib/core/result.hpp"

namespace tessil::update {

/// A semantic version: MAJOR.MINOR.PATCH, an optional pre-release after "-" and an optional
/// build part after "+", which does not take part in the order.
struct Version {
  unsigned long long major = 0, minor = 0, patch = 0;
  std::vector<std::string> pre_release;  ///< dot-separated identifiers; empty for a release

  /// Precedence by the semantic-versioning rules: numbers compare as numbers ("1.0.10" >
  /// "1.0.9"), and a pre-release sorts before its release.
  friend std::strong_ordering operator<=>(const Version& a, const Version& b);
  friend bool operator==(const Version& a, const Version& b) { return (a <=> b) == 0; }
};

/// Parses strictly: no leading zeros in numbers, no empty identifiers, no "v" prefix.
Result<Version> parse_version(std::string_view text);

}  // namespace tessil::update
