/*
 * Checks the text of the scripts the host generates for a page: the labels, tokens, names and
 * payloads put into them must come out as JavaScript literals, with quotes and backslashes
 * escaped. The tests compare strings and run no JavaScript. Channel ids arrive as doubles, so a
 * separate set of cases covers values that cannot serve as an exact id.
 */
#include "platform/gtk/page/page_object.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tessil::gtk {
namespace {

TEST(PageObject, LabelAndTokenAreWrittenAsStringLiterals) {
  std::string script = page_object_script("map-\"</script>\\");
  EXPECT_NE(script.find(R"(const label = "map-\"</script>\\";)"), std::string::npos);
  EXPECT_NE(script.find("__TESSIL_INTERNALS__"), std::string::npos);
  std::string bridge = bridge_script("abc\"123");
  EXPECT_NE(bridge.find(R"(const token = "abc\"123";)"), std::string::npos);
  EXPECT_NE(bridge.find(R"(messageHandlers["tessilIpc"])"), std::string::npos);
  // Neither input contains '@', so one found in the output is a placeholder that was not filled
  // in.
  for (const std::string& half : {script, bridge}) {
    EXPECT_EQ(half.find('@'), std::string::npos) << "a marker was left";
  }
}

TEST(PageDataScript, AssignsTheValueAsJsonData) {
  EXPECT_EQ(page_data_script("__TESSIL_SERVICE_URLS__", nlohmann::json{{"webService", "http://127.0.0.1:1/\u2028</script>"}}),
            R"(window["__TESSIL_SERVICE_URLS__"] = {"webService":"http://127.0.0.1:1/\u2028</script>"};)");
  EXPECT_EQ(page_data_script("x\"]=1;//", nlohmann::json{{"a", "\");alert(1);(\""}}),
            R"(window["x\"]=1;//"] = {"a":"\");alert(1);(\""};)");
}

TEST(PageObject, TokensAreFreshAndLong) {
  std::string a = new_window_token(), b = new_window_token();
  EXPECT_EQ(a.size(), 64u);
  EXPECT_NE(a, b);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST(ChannelScript, CarriesTheIdAndThePayloadAsData) {
  auto script = channel_script(7, nlohmann::json{{"event", "Progress"}, {"text", "\");alert(1);(\""}});
  ASSERT_TRUE(script);
  EXPECT_EQ(*script,
            R"(window.__TESSIL_INTERNALS__.dispatchChannel(7, {"event":"Progress","text":"\");alert(1);(\""});)");
}

class BadChannelId : public testing::TestWithParam<double> {};

TEST_P(BadChannelId, IsRefused) { EXPECT_FALSE(channel_script(GetParam(), nullptr)); }

// 9007199254740992 is 2^53, where doubles stop telling neighbours apart: 2^53 + 1 rounds to the
// same value.
INSTANTIATE_TEST_SUITE_P(Ids, BadChannelId,
                         testing::Values(-1.0, 1.5, 9007199254740992.0, std::numeric_limits<double>::infinity(),
                                         std::nan("")));

}  // namespace
}  // namespace tessil::gtk
