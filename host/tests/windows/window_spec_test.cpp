/*
 * Checks the pure parts of the window code, which need no shell: how a kind and an optional map
 * become an address and a window type, and the exact script texts sent to pages. The map decides
 * the address and the kind decides the type. For the content update, the tests also show that an
 * identifier of any shape stays inside its JSON string.
 */
#include "lib/windows/window_spec.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "lib/windows/page_scripts.hpp"

namespace tessil {
namespace {

struct SpecCase {
  std::string kind;
  std::optional<std::string> map_id;
  std::string route;
  std::string window_type;
};

class WindowSpecRule : public ::testing::TestWithParam<SpecCase> {};

// Label, title, kind and map must pass through unchanged; only the address and the window type are
// derived.
TEST_P(WindowSpecRule, DerivesRouteAndWindowType) {
  const auto& c = GetParam();
  auto spec = window_spec("label", "Title", c.kind, c.map_id);
  EXPECT_EQ(spec.label, "label");
  EXPECT_EQ(spec.title, "Title");
  EXPECT_EQ(spec.kind, c.kind);
  EXPECT_EQ(spec.map_id, c.map_id);
  EXPECT_EQ(spec.url, c.route);
  EXPECT_EQ(window_type_of(spec.kind), c.window_type);
}

// Address and type are independent: "overview-page" with map "x" gives "/map/x" yet keeps the type
// overview. Kinds without a type of their own, such as "general-map", give last-map.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WindowSpecRule,
    ::testing::Values(SpecCase{"overview-page", std::nullopt, "/", "overview"},
                      SpecCase{"overview-page", "x", "/map/x", "overview"},
                      SpecCase{"main", std::nullopt, "/", "last-map"},
                      SpecCase{"daily-notes-map", "d-1", "/map/d-1", "daily-notes"},
                      SpecCase{"tasks-map", "t-1", "/map/t-1", "tasks"},
                      SpecCase{"general-map", "g", "/map/g", "last-map"},
                      // Letter case makes another kind.
                      SpecCase{"Tasks-Map", "t", "/map/t", "last-map"},
                      // The empty identifier is an identifier.
                      SpecCase{"general-map", "", "/map/", "last-map"},
                      // Identifiers are used as given: no trimming, no escaping.
                      SpecCase{"general-map", " a/../b?c#d ", "/map/ a/../b?c#d ", "last-map"}));

TEST(WindowSpec, OverviewDescriptorHasNoMap) {
  auto spec = overview_window_spec();
  EXPECT_EQ(spec.label, "overview");
  EXPECT_EQ(spec.title, "Overview");
  EXPECT_EQ(spec.kind, "overview-page");
  EXPECT_EQ(spec.url, "/");
  EXPECT_FALSE(spec.map_id);
}

TEST(PageScripts, WindowTypeEventText) {
  EXPECT_EQ(page_script::window_type_event("overview"),
            "window.dispatchEvent(new CustomEvent('window-type-set', { detail: 'overview' }));");
}

TEST(PageScripts, ContentUpdateEventText) {
  EXPECT_EQ(page_script::content_update_event("general-map", "abc"),
            R"(window.dispatchEvent(new CustomEvent('window-content-update', { detail: { "type": "general-map", "id": "abc" } }));)");
  // The quote and the backslash are each escaped, so a"b\c is written as a\"b\\c.
  EXPECT_NE(page_script::content_update_event("general-map", R"(a"b\c)").find(R"("id": "a\"b\\c")"), std::string::npos);
}

// Whatever the identifier holds, the detail is one well-formed object whose "id" is exactly the
// identifier: nothing leaks out of the string into the script.
class ContentUpdateEscaping : public ::testing::TestWithParam<std::string> {};

// Cuts the fixed text off both ends of the script and parses what is left, so the check does not
// depend on how a character is escaped.
TEST_P(ContentUpdateEscaping, IdentifierStaysInsideItsString) {
  const std::string& id = GetParam();
  const auto script = page_script::content_update_event("general-map", id);
  const std::string head = "window.dispatchEvent(new CustomEvent('window-content-update', { detail: ";
  const std::string tail = " }));";
  // The lengths cut off below are right only if both ends match, hence ASSERT.
  ASSERT_TRUE(script.starts_with(head));
  ASSERT_TRUE(script.ends_with(tail));
  // Parsing throws unless the text is one whole JSON value, so an identifier that broke out of its
  // string would fail here.
  auto detail = nlohmann::json::parse(script.substr(head.size(), script.size() - head.size() - tail.size()));
  EXPECT_EQ(detail, (nlohmann::json{{"type", "general-map"}, {"id", id}}));
  // A raw line break would end a JavaScript string literal, so it has to be written as an escape.
  EXPECT_EQ(script.find('\n'), std::string::npos);
}

// The explicit length 8 keeps the text after the zero byte; a plain literal would be cut to "nul".
INSTANTIATE_TEST_SUITE_P(Identifiers, ContentUpdateEscaping,
                         ::testing::Values("plain", R"(a"b\c)", "line\nbreak", "'); alert(1); ('", "</script>",
                                           std::string("nul\0tab\t", 8), "ünï\u2028cöde", ""));

TEST(PageScripts, InvalidUtf8IsReplacedNotThrown) {
  // The byte 0xff cannot occur in UTF-8. The literal is split because "\xffb" would be read as one
  // longer hex escape.
  const auto script = page_script::content_update_event("general-map", "a\xff" "b");
  // The bytes EF BF BD are U+FFFD, the replacement character; the letters on both sides survive.
  EXPECT_NE(script.find("\"id\": \"a\xef\xbf\xbd" "b\""), std::string::npos);
}

// Whole texts are compared, so even the absence of a closing semicolon is fixed.
TEST(PageScripts, ShortcutScriptsAreVerbatim) {
  EXPECT_EQ(page_script::kOpenCurrentTasks, "window.dispatchEvent(new CustomEvent('open-current-tasks'))");
  EXPECT_EQ(page_script::kOpenCurrentDailyNotes, "window.dispatchEvent(new CustomEvent('open-current-daily-notes'))");
  EXPECT_EQ(page_script::kHistoryBack, "window.history.back()");
  EXPECT_EQ(page_script::kHistoryForward, "window.history.forward()");
}

}  // namespace
}  // namespace tessil
