#include "platform/gtk/assets/asset_source.hpp"

#include <gtest/gtest.h>

#include <array>

namespace tessil::gtk {
namespace {

constexpr std::array<EmbeddedFile, 3> kFiles{{
    {"/index.html", "<index>"},
    {"/probe.js", "probe()"},
    {"/docs/index.html", "<docs>"},
}};

struct Case {
  const char* path;
  const char* body;
  const char* type;
};

class EmbeddedFiles : public testing::TestWithParam<Case> {};

TEST_P(EmbeddedFiles, AnswerWithTheFallbackRule) {
  auto source = embedded_file_source(kFiles);
  auto served = source(GetParam().path);
  ASSERT_TRUE(served);
  EXPECT_EQ(served->bytes, GetParam().body);
  EXPECT_EQ(served->content_type, GetParam().type);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, EmbeddedFiles,
    testing::Values(Case{"/probe.js", "probe()", "text/javascript; charset=utf-8"},
                    Case{"/", "<index>", "text/html; charset=utf-8"},
                    Case{"/splash.html", "<index>", "text/html; charset=utf-8"},
                    Case{"/map/abc", "<index>", "text/html; charset=utf-8"},
                    Case{"/docs/", "<docs>", "text/html; charset=utf-8"},
                    Case{"/docs", "<docs>", "text/html; charset=utf-8"},
                    Case{"/%70robe.js", "probe()", "text/javascript; charset=utf-8"},
                    Case{"/Probe.js", "<index>", "text/html; charset=utf-8"}));

TEST(EmbeddedFilesWithoutIndex, AnswerNothingForUnknownPaths) {
  constexpr std::array<EmbeddedFile, 1> only{{{"/a.css", "a{}"}}};
  auto source = embedded_file_source(only);
  EXPECT_FALSE(source("/missing"));
  EXPECT_EQ(source("/a.css")->content_type, "text/css; charset=utf-8");
}

}  // namespace
}  // namespace tessil::gtk
