/*
 * Tests for read_manifest, which takes the manifest text and the running version and returns
 * either the parsed manifest with a newer flag, or an error text. The cases run against version
 * 1.0.9: a fixture file that offers 1.0.10, short manifests that offer nothing newer, and a table
 * of malformed ones. The table pairs each text with the beginning of the error it must cause.
 */
#include "platform/gtk/update/manifest.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tessil::update {
namespace {

// 1.0.9 and the fixture's 1.0.10 are chosen together: compared as text 1.0.10 would sort first, so
// the newer flag is true only when the numbers are compared.
const Version kRunning = parse_version("1.0.9").value();

std::string example_manifest() {
  std::ifstream in(std::string(TESSIL_TEST_FIXTURES) + "/update/latest.json");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Manifest, TheSharedExampleOffersANewerVersionWithItsPackage) {
  auto reading = read_manifest(example_manifest(), kRunning);
  ASSERT_TRUE(reading) << reading.error();
  EXPECT_TRUE(reading->newer);
  EXPECT_EQ(reading->manifest.version_text, "1.0.10");
  EXPECT_EQ(reading->manifest.notes, "Faster maps and a new update card.");
  EXPECT_EQ(reading->manifest.pub_date, "2026-12-17T12:00:00Z");
  ASSERT_TRUE(reading->manifest.package);
  EXPECT_EQ(reading->manifest.package->url, "https://updates.tessil.test/tessil-1.0.10");
}

TEST(Manifest, AnEqualOrOlderVersionNeedsNoPackage) {
  for (const char* version : {"1.0.9", "1.0.8", "0.9.99", "1.0.9-rc.1"}) {
    // The text holds nothing but a version. The same shape with 1.0.10 is an error (case
    // NoPlatforms below), so the version has to be compared before the platforms are required.
    auto reading = read_manifest(std::string(R"({"version":")") + version + R"("})", kRunning);
    ASSERT_TRUE(reading) << version << ": " << reading.error();
    EXPECT_FALSE(reading->newer) << version;
  }
}

struct BadManifest {
  std::string name;
  std::string text;
  std::string error;
};

class BadManifests : public testing::TestWithParam<BadManifest> {};

TEST_P(BadManifests, AreRefusedWithAClearText) {
  auto reading = read_manifest(GetParam().text, kRunning);
  ASSERT_FALSE(reading);
  // rfind from position 0 is a prefix test: the parser may append its own detail after the
  // expected text.
  EXPECT_EQ(reading.error().rfind(GetParam().error, 0), 0u) << reading.error();
}

// A valid platforms member without outer braces, so a case can join it to a bad field and that
// field is the only fault.
const std::string kEntry = R"("platforms":{"linux-x86_64":{"url":"https://u.test/p","signature":"c2ln"}})";

// TooDeep closes all of its 129 brackets, so it is well-formed JSON and must be refused for
// another reason than syntax.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadManifests,
    testing::Values(
        BadManifest{"NotJson", "<html>", "Invalid update manifest: "},
        BadManifest{"NotAnObject", "[1,2]", "Invalid update manifest: not a JSON object"},
        BadManifest{"TooDeep", std::string(129, '[') + std::string(129, ']'), "Invalid update manifest: "},
        BadManifest{"NoVersion", "{" + kEntry + "}", "Invalid update manifest: `version`"},
        BadManifest{"NumberVersion", R"({"version":10,)" + kEntry + "}", "Invalid update manifest: `version`"},
        BadManifest{"UnparsableVersion", R"({"version":"one-oh-ten",)" + kEntry + "}",
                    "Invalid update manifest: not a semantic version"},
        BadManifest{"NotesNotText", R"({"version":"1.0.10","notes":5,)" + kEntry + "}",
                    "Invalid update manifest: `notes`"},
        BadManifest{"NoPlatforms", R"({"version":"1.0.10"})", "Invalid update manifest: `platforms`"},
        BadManifest{"NoEntry", R"({"version":"1.0.10","platforms":{"windows-x86_64":{}}})",
                    "Update manifest has no entry for linux-x86_64"},
        BadManifest{"NoUrl", R"({"version":"1.0.10","platforms":{"linux-x86_64":{"signature":"c2ln"}}})",
                    "Invalid update manifest: `platforms.linux-x86_64.url`"},
        BadManifest{"NoSignature", R"({"version":"1.0.10","platforms":{"linux-x86_64":{"url":"https://u.test/p"}}})",
                    "Invalid update manifest: `platforms.linux-x86_64.signature`"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tessil::update
