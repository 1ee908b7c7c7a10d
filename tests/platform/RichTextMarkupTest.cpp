#include "platform/qt/RichTextMarkup.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

std::string Html(const std::string& markup) {
    return RichTextMarkup::ToQtRichText(markup).toStdString();
}

TEST(RichTextMarkupTest, ColourSpansAndLineFeeds) {
    EXPECT_EQ(Html("<color=#A9281E>\nsung\nline</color><color=#FFFFFF> rest</color>"),
              "<font color=\"#a9281e\">sung<br>line</font><font color=\"#ffffff\"> rest</font>");
}

// How the lyric window escapes lyric text: a doubled '<' is one '<' shown as written, even where
// a colour tag would follow it.
TEST(RichTextMarkupTest, DoubledOpeningBracketIsShownAndStartsNoTag) {
    EXPECT_EQ(Html("<color=#FFFFFF><</color><<color=#FF0000>x <3</color>"),
              "<font color=\"#ffffff\">&lt;/color&gt;&lt;color=#FF0000&gt;x &lt;3</font>");
}

TEST(RichTextMarkupTest, ManyUnclosedTagsAreReadInOnePass) {
    std::string markup;
    for (int i = 0; i < 100000; ++i)
        markup += "<color=";
    const std::string html = Html(markup);
    EXPECT_EQ(html.size(), 100000 * std::string("&lt;color=").size());
}

}  // namespace
}  // namespace platform
