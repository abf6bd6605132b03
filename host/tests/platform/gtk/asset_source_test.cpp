/*
 * Checks what a page request gets from the asset table. A path found in the table answers with its
 * own bytes, the unknown paths tried here answer with /index.html, and the content type follows
 * the file served, not the path asked for.
 */
#include "platform/gtk/assets/asset_source.hpp"

#include <gtest/gtest.h>

#include "config/assets/embedded_assets.hpp"

namespace tessil::gtk {
namespace {

struct Case {
  const char* path;
  const char* served_from;  // the fixture file whose bytes answer
  const char* type;
};

class TableAssetSource : public testing::TestWithParam<Case> {};

TEST_P(TableAssetSource, AnswersWithTheFallbackRuleAndTheFileType) {
  const auto table = AssetTable::parse(embedded_asset_file()).value();
  auto source = table_asset_source(table);
  auto served = source(GetParam().path);
  ASSERT_TRUE(served);
  // The served_from path must exist in the embedded file, since the lookup is dereferenced
  // unchecked.
  EXPECT_EQ(served->bytes, *table.get(GetParam().served_from));
  EXPECT_EQ(served->content_type, GetParam().type);
}

INSTANTIATE_TEST_SUITE_P(Paths, TableAssetSource,
                         testing::Values(Case{"/static/js/main.js", "/static/js/main.js", "text/javascript"},
                                         Case{"/", "/index.html", "text/html; charset=utf-8"},
                                         Case{"/splash.html", "/index.html", "text/html; charset=utf-8"},
                                         Case{"/map/abc", "/index.html", "text/html; charset=utf-8"},
                                         Case{"/%4Cogo.png", "/Logo.png", "image/png"},
                                         Case{"/logo.png", "/index.html", "text/html; charset=utf-8"}));

TEST(TableAssetSourceWithoutIndex, AnswersNothing) {
  // Without an index page there is nothing to fall back on, so even "/" has no answer.
  const AssetTable empty;
  EXPECT_FALSE(table_asset_source(empty)("/"));
}

}  // namespace
}  // namespace tessil::gtk
