/*
 * Checks three decisions about what a page may ask for: whether its message is accepted as a
 * command, whether an address may be opened outside the app, and whether an address may open a
 * dashboard window. A message needs the window's token, a page address of the app itself and a
 * readable object with a command name. Each refusal is matched by a part of its error text, so a
 * case cannot pass for the wrong reason unnoticed.
 */
#include "platform/gtk/page/page_message.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tessil::gtk {
namespace {

using nlohmann::json;

constexpr std::string_view kToken = "5f0c2b9e";
constexpr std::string_view kPage = "tessil://localhost/index.html";

// The nested braces in the calls become JSON: a list of pairs whose first parts are texts turns
// into an object, and {1, 2} turns into an array.
std::string message(json body) { return body.dump(); }

TEST(PageMessage, AcceptsACommandWithTheWindowsToken) {
  auto accepted = accept_page_message(message({{"cmd", "storage_get_json"}, {"args", {{"key", "k"}}}, {"token", kToken}}),
                                      kToken, kPage);
  ASSERT_TRUE(accepted) << accepted.error();
  EXPECT_EQ(accepted->cmd, "storage_get_json");
  EXPECT_EQ(accepted->args.value, json({{"key", "k"}}));
}

TEST(PageMessage, ArgumentsAreHandedOnAsSentForTheCommandToJudge) {
  auto missing = accept_page_message(message({{"cmd", "x"}, {"token", kToken}}), kToken, kPage);
  ASSERT_TRUE(missing);
  // Missing arguments become an empty object, while the array below is passed on unchanged and not
  // refused here.
  EXPECT_EQ(missing->args.value, json::object());
  auto list = accept_page_message(message({{"cmd", "x"}, {"args", {1, 2}}, {"token", kToken}}), kToken, kPage);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->args.value, json({1, 2}));
}

struct Refusal {
  const char* name;
  std::string text;
  std::string uri;
  const char* reason;
};

class PageMessageRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(PageMessageRefusal, IsRefusedWithItsReason) {
  const auto& refusal = GetParam();
  auto accepted = accept_page_message(refusal.text, kToken, refusal.uri);
  ASSERT_FALSE(accepted);
  EXPECT_NE(accepted.error().find(refusal.reason), std::string::npos) << accepted.error();
}

// Correct in itself, so the cases that use it can be refused only because of their page address.
const std::string kGood = message({{"cmd", "set_complete"}, {"args", json::object()}, {"token", kToken}});

// The wrong token differs in its last character and the prefix is its first four, so the whole
// token has to match. The too_deep and too_large texts are well-formed JSON: 129 nested lists, and
// a text of 16 MiB plus two quotes. They must fail as unreadable, before the check for an object.
INSTANTIATE_TEST_SUITE_P(
    Messages, PageMessageRefusal,
    testing::Values(
        Refusal{"no_token", message({{"cmd", "set_complete"}}), std::string(kPage), "token"},
        Refusal{"wrong_token", message({{"cmd", "set_complete"}, {"token", "5f0c2b9f"}}), std::string(kPage), "token"},
        Refusal{"token_prefix", message({{"cmd", "set_complete"}, {"token", "5f0c"}}), std::string(kPage), "token"},
        Refusal{"numeric_token", message({{"cmd", "set_complete"}, {"token", 5}}), std::string(kPage), "token"},
        Refusal{"remote_page", kGood, "https://example.test/", "not one of the app's own"},
        Refusal{"other_host", kGood, "tessil://elsewhere/index.html", "not one of the app's own"},
        Refusal{"no_page_yet", kGood, "", "not one of the app's own"},
        Refusal{"not_json", "{cmd:", std::string(kPage), "unreadable"},
        Refusal{"not_object", "[\"set_complete\"]", std::string(kPage), "not an object"},
        Refusal{"no_cmd", message({{"token", kToken}}), std::string(kPage), "no command name"},
        Refusal{"cmd_not_text", message({{"cmd", 7}, {"token", kToken}}), std::string(kPage), "no command name"},
        Refusal{"too_deep", std::string(129, '[') + std::string(129, ']'), std::string(kPage), "unreadable"},
        Refusal{"too_large", "\"" + std::string(16u * 1024u * 1024u, 'a') + "\"", std::string(kPage), "unreadable"}),
    [](const auto& info) { return std::string(info.param.name); });

// The two empty tokens are equal, and the message is refused all the same, so a window without a
// token accepts no commands.
TEST(PageMessage, EmptyWindowTokenMatchesNothing) {
  EXPECT_FALSE(accept_page_message(message({{"cmd", "x"}, {"token", ""}}), "", kPage));
}

TEST(PageAddresses, OnlyWebAndMailAddressesAreOpenedOutside) {
  // The upper-case HTTPS shows that the case of the scheme does not matter.
  for (const char* uri : {"http://a.test/", "HTTPS://a.test/x", "mailto:someone@a.test"}) {
    EXPECT_TRUE(is_external_openable(uri)) << uri;
  }
  for (const char* uri : {"file:///etc/passwd", "javascript:alert(1)", "tessil://localhost/", "data:text/html,x", ""}) {
    EXPECT_FALSE(is_external_openable(uri)) << uri;
  }
}

// The route is the part of the address handed on to the new window, query included.
struct WindowAddress {
  const char* name;
  std::string uri;
  std::optional<std::string> route;  // none: no window opens
};

class DashboardWindowRoute : public testing::TestWithParam<WindowAddress> {};

TEST_P(DashboardWindowRoute, OpensOnlyTheDashboardRoutes) {
  EXPECT_EQ(dashboard_window_route(GetParam().uri), GetParam().route) << GetParam().uri;
}

const std::string kApp = "tessil://localhost";

// The query is kept as sent, with its second "?" and percent escapes, while a fragment is cut off.
// A folder id may have 128 characters but not 129, and a percent escape is refused there (a%2Fb)
// although the query may hold one. The address localhost.test begins with the app's own address,
// so comparing the beginning alone would let it through.
INSTANTIATE_TEST_SUITE_P(
    Addresses, DashboardWindowRoute,
    testing::Values(
        WindowAddress{"dashboard", kApp + "/dashboard", "/dashboard"},
        WindowAddress{"folder", kApp + "/dashboard/folder/f1", "/dashboard/folder/f1"},
        WindowAddress{"folder_with_query", kApp + "/dashboard/folder/f-1_A?name=Plans?icon=%F0%9F%93%81",
                      "/dashboard/folder/f-1_A?name=Plans?icon=%F0%9F%93%81"},
        WindowAddress{"fragment_dropped", kApp + "/dashboard/folder/f1?name=x#top", "/dashboard/folder/f1?name=x"},
        WindowAddress{"longest_id", kApp + "/dashboard/folder/" + std::string(128, 'a'),
                      "/dashboard/folder/" + std::string(128, 'a')},
        WindowAddress{"map", kApp + "/map/x", std::nullopt},
        WindowAddress{"root", kApp + "/", std::nullopt},
        WindowAddress{"dashboard_slash", kApp + "/dashboard/", std::nullopt},
        WindowAddress{"dashboard_prefix", kApp + "/dashboardx", std::nullopt},
        WindowAddress{"folder_without_id", kApp + "/dashboard/folder/", std::nullopt},
        WindowAddress{"nested_path", kApp + "/dashboard/folder/a/b", std::nullopt},
        WindowAddress{"encoded_slash", kApp + "/dashboard/folder/a%2Fb", std::nullopt},
        WindowAddress{"dot_segment", kApp + "/dashboard/folder/..", std::nullopt},
        WindowAddress{"id_too_long", kApp + "/dashboard/folder/" + std::string(129, 'a'), std::nullopt},
        WindowAddress{"address_too_long", kApp + "/dashboard?q=" + std::string(2048, 'a'), std::nullopt},
        WindowAddress{"blank_in_query", kApp + "/dashboard?q=a b", std::nullopt},
        WindowAddress{"other_scheme", "https://localhost/dashboard", std::nullopt},
        WindowAddress{"other_host", "tessil://elsewhere/dashboard", std::nullopt},
        WindowAddress{"host_prefix", "tessil://localhost.test/dashboard", std::nullopt},
        WindowAddress{"with_port", "tessil://localhost:80/dashboard", std::nullopt},
        WindowAddress{"empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessil::gtk
