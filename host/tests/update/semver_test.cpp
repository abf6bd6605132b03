/*
 * Pins down parse_version and the order of the versions it returns, which decides whether an
 * update counts as newer.
 */
#include "platform/gtk/update/semver.hpp"

#include <gtest/gtest.h>

namespace tessil::update {
namespace {

Version v(const char* text) { return parse_version(text).value(); }

TEST(SemanticVersion, OrdersByPrecedence) {
  // Each is lower than the next.
  const char* ascending[] = {"1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta", "1.0.0-beta.2",
                             "1.0.0-beta.11", "1.0.0-rc.1", "1.0.0", "1.0.9", "1.0.10", "1.1.0", "2.0.0", "10.0.0"};
  // Only neighbours are compared, in both directions. beta.2 before beta.11 and 1.0.9 before
  // 1.0.10 need numeric comparison.
  for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
    EXPECT_LT(v(ascending[i]), v(ascending[i + 1])) << ascending[i] << " < " << ascending[i + 1];
    EXPECT_GT(v(ascending[i + 1]), v(ascending[i]));
  }
  // Build metadata takes no part in precedence.
  EXPECT_EQ(v("1.0.9"), v("1.0.9+build.5"));
}

TEST(SemanticVersion, RefusesWhatIsNotOne) {
  // Leading zeros are refused in pre-release numbers as well, and the last entry overflows a
  // 64-bit number.
  for (const char* bad : {"", "1", "1.0", "1.0.9.1", "v1.0.9", "01.0.9", "1.0.09", "1.0.9-", "1.0.9-01", "1.0.9+",
                          "1.0.x", "1..9", " 1.0.9", "1.0.9-beta..1", "-1.0.9", "99999999999999999999999.0.0"}) {
    EXPECT_FALSE(parse_version(bad)) << '"' << bad << '"';
  }
}

}  // namespace
}  // namespace tessil::update
