/*
 * Feeds lyric text to a LyricsManager and compares the rich text on a headless label. Init() or
 * InitFromRes() parses timed fragments and shows the opening lines; writing timePosition then
 * names the fragment being sung, and the next tick of the frame loop rebuilds the window around
 * it. The highlight colour is asked for through a callback to the theme manager, so the theme
 * tests run the same path under different theme lists. Parsing is also checked by itself, through
 * a table of texts and the fragments they give.
 */
#include "core/LyricsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/FrameLoop.h"
#include "platform/headless/MemoryLog.h"
#include "platform/headless/ui/HeadlessElement.h"
#include "tests/support/TempFolder.h"
#include "themes/SaveManager.h"
#include "themes/ThemeManager.h"

namespace {
using core::LyricsManager;
using themes::SaveManager;
using themes::ThemeManager;

constexpr double kFrame = 1.0 / 60.0;

class TextResources : public platform::ResourceStore {
public:
    std::optional<std::string> LoadText(std::string_view name) const override {
        const auto found = texts.find(std::string(name));
        if (found == texts.end())
            return std::nullopt;
        return found->second;
    }
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view) const override {
        return std::nullopt;
    }
    std::map<std::string, std::string> texts;
};

std::string Window(const std::string& highlight, const std::string& sung, const std::string& rest) {
    return "<color=" + highlight + ">" + sung + "</color><color=#FFFFFF>" + rest + "</color>";
}

// Line 0: A0 A1, line 1: B0 B1, line 2: C0..C3, lines 3 to 5: D0, E0, F0.
const std::string kSixLines =
    "11500 A0 \n11510 A1 \n11520 <b>B0 \n11530 B1 \n11540 <b>C0 \n11550 C1 \n11560 C2 \n"
    "11570 C3 \n11580 <b>D0 \n11590 <b>E0 \n11600 <b>F0\n";
// Connections, the theme of a fresh install.
const std::string kDefaultHighlight = "#3A748A";

class LyricsManagerTest : public ::testing::Test {
protected:
    // Setting the time alone leaves the label as it was; the tick makes the manager notice it and
    // rebuild the window.
    void Report(std::int64_t lyricTime) {
        lyrics.timePosition = lyricTime;
        loop.Tick(kFrame);
    }

    // The colour of the sung words under each theme of `list`, in list order.
    std::vector<std::string> SungColours(ThemeManager& list) {
        platform::ui::HeadlessElement shown;
        LyricsManager sung{loop, resources, [&list] { return list.LyricHighlightColor(); }, shown};
        std::vector<std::string> colours;
        for (std::size_t theme = 0; theme < list.Themes().size(); ++theme) {
            list.SetActiveTheme(static_cast<std::int32_t>(theme));
            // Loading again puts the time back to 0, so 11500 counts as a new report under the
            // next theme too.
            sung.Init(kSixLines);
            sung.timePosition = 11500;
            loop.Tick(kFrame);
            const std::string open = "<color=";
            EXPECT_EQ(shown.Text().rfind(open, 0), 0u) << shown.Text();
            colours.push_back(
                shown.Text().substr(open.size(), shown.Text().find('>') - open.size()));
        }
        return colours;
    }

    // Members are built in this order and destroyed in reverse: the save manager needs the folder
    // and the log, the theme manager needs the saves, and the lyrics manager refers to the loop,
    // the resources and the label, so it comes last.
    TempFolder folder;
    platform::MemoryLog log;
    platform::FrameLoop loop;
    SaveManager saves{folder.Path(), log};
    ThemeManager themes{saves};
    TextResources resources;
    platform::ui::HeadlessElement label;
    LyricsManager lyrics{loop, resources, [this] { return themes.LyricHighlightColor(); }, label};
};

struct ParseCase {
    const char* name;
    std::string text;
    std::vector<LyricsManager::Lyric> expected;
};

class LyricParseTest : public LyricsManagerTest, public ::testing::WithParamInterface<ParseCase> {};

const LyricsManager::Lyric kFallback{11458, 0, "Lyrics have not been added.."};
const std::string kTen = "0123456789";
// Twelve characters in 24 bytes of UTF-8. Three runs make 36 characters before "x" closes the
// line; counted in bytes, the two runs before the third would already come to 48, more than the 40
// that close a line of plain digits.
const std::string kTwelveAccented = "éééééééééééé";

// The time runs up to the first space and must be plain digits that fit in 32 bits: 4294967295 is
// kept, 4294967296 and signed numbers are dropped. A text that yields no fragment gets the
// fallback. The lambda makes the case name part of the test name, so names must be unique and hold
// no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, LyricParseTest,
    ::testing::Values(
        ParseCase{"TextKeepsItsSpaces", "11500 Hello world\n", {{11500, 0, "Hello world"}}},
        ParseCase{"LeadingSpaceAndWordTimeSkipped",
                  " 11500 lost\nabc def\n11600 kept\n",
                  {{11600, 0, "kept"}}},
        ParseCase{"TimeBeyond32BitsSkipped",
                  "4294967296 lost\n4294967295 kept\n-5 lost\n+5 lost\n12a lost\n",
                  {{4294967295, 0, "kept"}}},
        ParseCase{"MarkerFirstOpensLineOne", "11500 <b>First\n", {{11500, 1, "<b>First"}}},
        ParseCase{"LongLineClosedByNextFragment",
                  "1 " + kTen + "\n2 " + kTen + "\n3 " + kTen + "\n4 " + kTen + "\n5 " + kTen +
                      "\n6 " + kTen + "\n",
                  {{1, 0, kTen},
                   {2, 0, kTen},
                   {3, 0, kTen},
                   {4, 0, kTen},
                   {5, 1, kTen + "<b>"},
                   {6, 1, kTen}}},
        ParseCase{"LineLengthCountsCharactersNotBytes",
                  "1 " + kTwelveAccented + "\n2 " + kTwelveAccented + "\n3 " + kTwelveAccented +
                      "\n4 x\n",
                  {{1, 0, kTwelveAccented},
                   {2, 0, kTwelveAccented},
                   {3, 0, kTwelveAccented},
                   {4, 1, "x<b>"}}},
        ParseCase{"CarriageReturnAndEmptyTextStay",
                  "11500 word\r\n11600 \n",
                  {{11500, 0, "word\r"}, {11600, 0, ""}}},
        ParseCase{
            "FinalLineFeedAddsNothing", "11500 a\n11600 b\n", {{11500, 0, "a"}, {11600, 0, "b"}}},
        ParseCase{"EmptyFileShowsFallback", "", {kFallback}},
        ParseCase{"OnlyMalformedLinesShowFallback", "junk\n  \n 11500 x\nnospace\n", {kFallback}}),
    [](const auto& info) { return info.param.name; });

TEST_P(LyricParseTest, ParsesFragments) {
    lyrics.Init(GetParam().text);

    ASSERT_EQ(lyrics.dataLyrics.size(), GetParam().expected.size());
    for (std::size_t i = 0; i < GetParam().expected.size(); ++i) {
        const auto& expected = GetParam().expected[i];
        const auto& actual = lyrics.dataLyrics[i];
        EXPECT_EQ(actual.pos, expected.pos) << "fragment " << i;
        EXPECT_EQ(actual.line, expected.line) << "fragment " << i;
        EXPECT_EQ(actual.data, expected.data) << "fragment " << i;
    }
}

TEST_F(LyricsManagerTest, LoadShowsFirstTwoLinesUnhighlighted) {
    lyrics.timePosition = 11510;
    lyrics.Init(kSixLines);

    EXPECT_EQ(lyrics.timePosition, 0);
    EXPECT_EQ(label.Text(), Window(kDefaultHighlight, "", "A0 A1 \nB0 B1 "));
}

TEST_F(LyricsManagerTest, TheWindowHighlightsWhatIsSungAroundTheReportedFragment) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> reports;
        std::string sung;
        std::string rest;
    };
    const std::vector<Case> cases = {
        {"on the first line starts there", {11500}, "A0 ", "A1 \nB0 B1 \nC0 C1 C2 C3 "},
        {"on line two shows line one before it", {11560}, "\nB0 B1 \nC0 C1 C2 ", "C3 \nD0 \nE0 "},
        {"between fragments falls back to the first two lines",
         {11560, 11565},
         "",
         "A0 A1 \nB0 B1 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lyrics.Init(kSixLines);
        for (const auto time : c.reports)
            Report(time);

        EXPECT_EQ(label.Text(), Window(kDefaultHighlight, c.sung, c.rest));
    }
}

TEST_F(LyricsManagerTest, WindowWaitsForTheNextFrame) {
    lyrics.Init(kSixLines);
    const auto afterLoad = label.Text();

    lyrics.timePosition = 11560;

    EXPECT_EQ(label.Text(), afterLoad);
}

bool IsRgbColour(const std::string& colour) {
    return colour.size() == 7 && colour[0] == '#' &&
           colour.find_first_not_of("0123456789ABCDEFabcdef", 1) == std::string::npos;
}

TEST_F(LyricsManagerTest, EachThemeHighlightsTheSungWordsInAColourOfItsOwn) {
    const std::vector<std::string> colours = SungColours(themes);

    for (const auto& colour : colours) {
        EXPECT_TRUE(IsRgbColour(colour)) << colour;
        EXPECT_NE(colour, LyricsManager::kUnsungColor);
    }
    EXPECT_EQ(std::set<std::string>(colours.begin(), colours.end()).size(), themes.Themes().size());
}

TEST_F(LyricsManagerTest, ThemesOfOtherNamesShareOneFallbackHighlight) {
    const std::vector<std::string> named = SungColours(themes);
    // Only the exact name counts: a name in other letters or with a space is another theme.
    auto others = ThemeManager::NamedThemes();
    others.resize(3);
    others[0].name = "autumn";
    others[1].name += " ";
    others[2].name = "";
    TempFolder otherFolder;
    SaveManager otherSaves{otherFolder.Path(), log};
    ThemeManager otherThemes{otherSaves, others};

    const std::vector<std::string> fallbacks = SungColours(otherThemes);

    EXPECT_EQ(std::set<std::string>(fallbacks.begin(), fallbacks.end()).size(), 1u);
    EXPECT_TRUE(IsRgbColour(fallbacks[0])) << fallbacks[0];
    EXPECT_NE(fallbacks[0], LyricsManager::kUnsungColor);
    EXPECT_EQ(std::count(named.begin(), named.end(), fallbacks[0]), 0);
}

// As after Previous in a catalogue of one song: the first time of the new song is the last one
// the window showed.
TEST_F(LyricsManagerTest, NewSongsFirstTimeRebuildsEvenWhenItEqualsTheLastShown) {
    lyrics.Init("11500 old \n11600 song\n");
    Report(11600);
    // The new text opens at 11600, the time just shown. If loading kept the old time, the next
    // report would look unchanged and "new " would stay unhighlighted.
    lyrics.Init("11600 new \n11700 song\n");

    Report(11600);
    EXPECT_EQ(label.Text(), Window(kDefaultHighlight, "new ", "song"));

    Report(11700);
    EXPECT_EQ(label.Text(), Window(kDefaultHighlight, "new song", ""));
}

// Whatever a fragment holds is shown as written: only the line-break marker is markup, and
// every other '<' is doubled, which the rich-text label shows as one '<'.
TEST_F(LyricsManagerTest, LyricTextNeverReadsAsMarkup) {
    lyrics.Init("11500 </color><color=#FF0000>red\n11600 a<\n11700 color=#00FF00>b<b>c\n");

    Report(11500);

    // The second fragment ends in '<' and the third begins with "color=", so joined as they are
    // they would form a tag; the doubled '<' prevents that.
    EXPECT_EQ(label.Text(),
              Window(kDefaultHighlight, "<</color><<color=#FF0000>red", "a<<color=#00FF00>b\nc"));
}

// A '<' ending one fragment and "b>" starting the next are words, not a line break.
TEST_F(LyricsManagerTest, FragmentsThatMeetNeverMakeALineBreak) {
    // Markers have to be found inside a single fragment before the fragments are joined; a search
    // in the joined text would turn "Love <" and "b>me" into a line break.
    lyrics.Init("11500 Love <\n11600 b>me\n");

    Report(11600);

    EXPECT_EQ(label.Text(), Window(kDefaultHighlight, "Love <<b>me", ""));
}

TEST_F(LyricsManagerTest, FragmentOfManyLineBreaksIsShownInOnePass) {
    std::string breaks;
    for (int i = 0; i < 200000; ++i)
        breaks += "<b>";
    // A replacement that shifted the rest of the text for each marker would do work growing with
    // the square of the count.
    lyrics.Init("11500 " + breaks + "x\n");

    Report(11500);

    EXPECT_EQ(label.Text(), Window(kDefaultHighlight, std::string(200000, '\n') + "x", ""));
}

TEST_F(LyricsManagerTest, FallbackHighlightedOnlyAtTickOne) {
    lyrics.Init("");
    EXPECT_EQ(label.Text(), Window(kDefaultHighlight, "", "Lyrics have not been added.."));

    // The fallback is a fragment like others, timed at 11458, which is tick 1 plus the offset;
    // reporting that exact time highlights it.
    Report(1 + LyricsManager::kLyricTimeOffset);

    EXPECT_EQ(label.Text(), Window(kDefaultHighlight, "Lyrics have not been added..", ""));
}

TEST_F(LyricsManagerTest, MissingResourceKeepsCurrentLyrics) {
    resources.texts["Midis/first"] = "11500 first\n";
    lyrics.InitFromRes("Midis/first");
    Report(11500);
    const auto shown = label.Text();

    lyrics.InitFromRes("Midis/missing");

    ASSERT_EQ(lyrics.dataLyrics.size(), 1u);
    EXPECT_EQ(lyrics.dataLyrics[0].data, "first");
    // A successful load would have set the time to 0, so the kept value shows that nothing was
    // loaded.
    EXPECT_EQ(lyrics.timePosition, 11500);
    EXPECT_EQ(label.Text(), shown);
}

TEST_F(LyricsManagerTest, ResetShowsNothingUntilNextLoad) {
    lyrics.Init(kSixLines);

    lyrics.Reset();
    EXPECT_EQ(label.Text(), "");
    Report(11560);

    // The reset itself clears the label entirely, while a report afterwards writes a window with
    // two empty spans.
    EXPECT_EQ(label.Text(), Window(kDefaultHighlight, "", ""));
    EXPECT_TRUE(lyrics.dataLyrics.empty());
}

}  // namespace
