/*
 * Tests how a page request becomes an answer: the raw path is normalised, looked up in the asset
 * table, then retried with ".html", with "/index.html" and finally as /index.html itself. The
 * tables come from the embedded fixture folder, from a copy with one damaged stream, or are empty.
 * A recording log shows the order of the attempts. Normalising and content types also have tables
 * of their own, so a failure can be traced to one step.
 */
#include "config/assets/asset_server.hpp"

#include <gtest/gtest.h>

#include "asset_fixture.hpp"
#include "config/assets/content_type.hpp"
#include "config/assets/request_path.hpp"

namespace tessil {
namespace {

using testing::as_text;
using testing::embedded_table;
using testing::file_text;
using testing::fixture_folder;

// Keeps its own copy of each line, because a string_view need not outlive the call that passes it.
class RecordingMissLog : public AssetMissLog {
 public:
  void debug(std::string_view line) override { debug_lines.emplace_back(line); }
  void error(std::string_view line) override { error_lines.emplace_back(line); }

  std::vector<std::string> debug_lines;
  std::vector<std::string> error_lines;
};

struct ServeCase {
  std::string raw_path;
  std::string served;  // the table path that answers
};

class ServeTest : public ::testing::TestWithParam<ServeCase> {};

TEST_P(ServeTest, AnswersFromTheTableOrFallsBackToIndex) {
  const auto table = embedded_table();
  const auto& c = GetParam();
  auto answer = serve(table, c.raw_path);
  ASSERT_TRUE(answer) << answer.error();
  EXPECT_EQ(answer->path, c.served);
  // The leading slash is cut off because joining a folder with an absolute path would discard the
  // folder.
  EXPECT_EQ(as_text(answer->bytes), file_text(fixture_folder() / c.served.substr(1)));
  EXPECT_EQ(answer->content_type, content_type_for(c.served));
}

// "/index" is answered by its second attempt, "/index.html", and "/static/js/main.js/" matches
// once its final slash is dropped. Paths are only keys into the table: case counts, and inner
// double slashes are not collapsed, so "/static//js/main.js" gets index.html instead of the
// script.
INSTANTIATE_TEST_SUITE_P(
    Paths, ServeTest,
    ::testing::Values(
        ServeCase{"/index.html", "/index.html"}, ServeCase{"/static/js/main.js", "/static/js/main.js"},
        ServeCase{"static/js/main.css", "/static/js/main.css"}, ServeCase{"/Logo.png", "/Logo.png"},
        ServeCase{"/static%2Fjs%2Fmain.js", "/static/js/main.js"}, ServeCase{"/index", "/index.html"},
        ServeCase{"/static/js/main.js/", "/static/js/main.js"},
        // Pages of the client-side router, the splash page and anything missing get index.html.
        ServeCase{"splash.html", "/index.html"}, ServeCase{"/splash.html", "/index.html"},
        ServeCase{"", "/index.html"}, ServeCase{"/", "/index.html"}, ServeCase{"/dashboard", "/index.html"},
        ServeCase{"/map/x", "/index.html"}, ServeCase{"/desktop-entry", "/index.html"},
        ServeCase{"/static/js/", "/index.html"}, ServeCase{"/images/cursor.png", "/index.html"},
        ServeCase{"/logo.png", "/index.html"}, ServeCase{"/INDEX.HTML", "/index.html"},
        // Bad input only misses.
        ServeCase{"/../index.html", "/index.html"}, ServeCase{"/static/../index.html", "/index.html"},
        ServeCase{"//index.html", "/index.html"}, ServeCase{"/static//js/main.js", "/index.html"},
        ServeCase{"/Logo.png%00", "/index.html"}, ServeCase{"/%2e%2e/%2e%2e/etc/passwd", "/index.html"},
        ServeCase{"/%C3%28.js", "/index.html"}, ServeCase{"/%ff%fe", "/index.html"},
        ServeCase{"/%zz", "/index.html"}, ServeCase{"/%", "/index.html"},
        ServeCase{"/" + std::string(64 * 1024, 'a'), "/index.html"}));

TEST(ServeManifestCase, DoesNotGuessExtensionsOtherThanHtml) {
  // Guard for the table above: "/manifest" answers index.html, never manifest.json.
  auto answer = serve(embedded_table(), "/manifest");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->path, "/index.html");
}

TEST(ServeLogTest, LogsEachFallbackAtDebugAndTheLastMissAtError) {
  const auto table = embedded_table();
  RecordingMissLog log;
  ASSERT_TRUE(serve(table, "/splash.html", &log));
  // Each debug line names the path that missed and the one tried next. The last attempt succeeds,
  // so no error line is written.
  EXPECT_EQ(log.debug_lines, (std::vector<std::string>{
                                 "asset /splash.html not found, trying /splash.html.html",
                                 "asset /splash.html.html not found, trying /splash.html/index.html",
                                 "asset /splash.html/index.html not found, trying /index.html",
                             }));
  EXPECT_TRUE(log.error_lines.empty());

  RecordingMissLog quiet;
  ASSERT_TRUE(serve(table, "/index.html", &quiet));
  EXPECT_TRUE(quiet.debug_lines.empty() && quiet.error_lines.empty());
}

TEST(ServeLogTest, TableWithoutIndexAnswersAssetNotFound) {
  const AssetTable empty;
  RecordingMissLog log;
  auto answer = serve(empty, "/dashboard", &log);
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error(), "asset not found: dashboard");
  // /dashboard, /dashboard.html and /dashboard/index.html each miss at debug level; the miss of
  // /index.html is the one error. The answer names the normalised path, hence no leading slash.
  EXPECT_EQ(log.debug_lines.size(), 3u);
  EXPECT_EQ(log.error_lines,
            (std::vector<std::string>{"asset /index.html not found either; nothing to answer dashboard with"}));
}

TEST(ServeDamageTest, DamagedEntryFallsBackToIndexAndDamagedIndexIsNotFound) {
  // The copy owns the bytes that its table reads, so it must be a named object that outlives the
  // calls to serve.
  testing::DamagedCopy damaged_script("/static/js/main.js");
  auto answer = serve(damaged_script.table, "/static/js/main.js");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->path, "/index.html");

  testing::DamagedCopy damaged_index("/index.html");
  // An entry that does not decompress counts as missing, and behind a damaged index there is
  // nothing left to fall back on. The path "/" is reported as index.html because normalising has
  // already replaced the empty path.
  EXPECT_EQ(serve(damaged_index.table, "/").error(), "asset not found: index.html");
  EXPECT_TRUE(serve(damaged_index.table, "/Logo.png"));
}

struct NormalizeCase {
  std::string raw;
  std::string normalized;
};

class NormalizeTest : public ::testing::TestWithParam<NormalizeCase> {};

// Slashes are dropped before escapes are decoded, so "/%2F" becomes "/" and not an empty path.
// Only one goes from each side: "///" leaves "/", while "//" leaves nothing and becomes
// index.html.
TEST_P(NormalizeTest, DropsOneSlashEachSideAndDecodesEscapes) {
  EXPECT_EQ(normalize_request_path(GetParam().raw), GetParam().normalized);
}

// In "%C3%28" the first byte lacks its continuation and becomes U+FFFD, while 0x28 stays as "(".
// "%E2%9C" is one cut-off character and gives one mark; "%ED%A0%80" encodes a surrogate, which
// UTF-8 forbids, and gives one mark per byte. The string with a zero byte states its length,
// because a plain literal would end at that byte.
INSTANTIATE_TEST_SUITE_P(
    Paths, NormalizeTest,
    ::testing::Values(NormalizeCase{"", "index.html"}, NormalizeCase{"/", "index.html"},
                      NormalizeCase{"//", "index.html"}, NormalizeCase{"///", "/"},
                      NormalizeCase{"/a/b/", "a/b"}, NormalizeCase{"/a//", "a/"},
                      NormalizeCase{"/map%20one", "map one"}, NormalizeCase{"/%E2%9C%93", "\u2713"},
                      NormalizeCase{"/%2F", "/"}, NormalizeCase{"/%2e%2E", ".."},
                      NormalizeCase{"/a%00b", std::string("a\0b", 3)},
                      // Escapes that do not form UTF-8 become U+FFFD; broken escapes stay as they are.
                      NormalizeCase{"/%ff", "\uFFFD"}, NormalizeCase{"/%C3%28", "\uFFFD("},
                      NormalizeCase{"/%E2%9C", "\uFFFD"}, NormalizeCase{"/%ED%A0%80", "\uFFFD\uFFFD\uFFFD"},
                      NormalizeCase{"/%zz%4", "%zz%4"}, NormalizeCase{"/100%", "100%"}));

// Only the text after the last dot of the last path part counts, in either case: "a.js.map" is
// typed by "map", and the dot in "/a.d/file" belongs to a folder. An unknown, empty or missing
// extension gives application/octet-stream.
TEST(ContentTypeTest, ComesFromTheExtension) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/index.html", "text/html; charset=utf-8"}, {"/a.js", "text/javascript"},
      {"/a.mjs", "text/javascript"},               {"/a.css", "text/css"},
      {"/a.json", "application/json"},             {"/static/js/a.js.map", "application/json"},
      {"/a.png", "image/png"},                     {"/a.jpg", "image/jpeg"},
      {"/a.gif", "image/gif"},                     {"/a.webp", "image/webp"},
      {"/a.svg", "image/svg+xml"},                 {"/favicon.ico", "image/x-icon"},
      {"/a.woff", "font/woff"},                    {"/a.woff2", "font/woff2"},
      {"/a.mp4", "video/mp4"},                     {"/a.txt", "text/plain"},
      {"/LOGO.PNG", "image/png"},                  {"/a.wasm", "application/octet-stream"},
      {"/README", "application/octet-stream"},     {"/a.d/file", "application/octet-stream"},
      {"/a.", "application/octet-stream"}};
  for (const auto& [path, type] : cases) EXPECT_EQ(content_type_for(path), type) << path;
}

}  // namespace
}  // namespace tessil
