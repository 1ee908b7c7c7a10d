#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/LyricsManager.h"
#include "platform/qt/QmlItems.h"
#include "platform/qt/RichTextMarkup.h"
#include "tests/app/AppWindow.h"
#include "themes/ThemeDesign.h"

namespace {
using core::LyricsManager;
using themes::ThemeDesign;

using Rgb = std::array<double, 3>;

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const Rgb& c) {
    return 0.2126 * Linear(c[0]) + 0.7152 * Linear(c[1]) + 0.0722 * Linear(c[2]);
}

// The contrast ratio of two colours, 1 to 21, as readability guidelines reckon it.
double Contrast(const Rgb& a, const Rgb& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb Median(std::vector<QRgb> pixels) {
    Rgb median{};
    for (int channel = 0; channel < 3; ++channel) {
        std::vector<int> values;
        for (const QRgb p : pixels)
            values.push_back(channel == 0 ? qRed(p) : channel == 1 ? qGreen(p) : qBlue(p));
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        median[channel] = values[values.size() / 2] / 255.0;
    }
    return median;
}

int Distance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

bool IsText(const QQuickItem* item) {
    return item->inherits("QQuickText") || item->inherits("QQuickTextInput") ||
           item->inherits("QQuickTextEdit");
}

void CollectTexts(QQuickItem* item, std::vector<QQuickItem*>& texts) {
    if (IsText(item))
        texts.push_back(item);
    for (QQuickItem* child : item->childItems())
        CollectTexts(child, texts);
}

// The part of the item the window shows: inside every clipping item around it.
QRectF ShownArea(const QQuickItem* item) {
    QRectF area = item->mapRectToScene(item->boundingRect());
    for (const QQuickItem* at = item->parentItem(); at != nullptr; at = at->parentItem()) {
        if (at->clip())
            area &= at->mapRectToScene(at->boundingRect());
    }
    return area & QRectF(QPointF(0, 0), item->window()->size());
}

// Large type reads at 3:1: 18 points, or 14 points bold, on a phone whose width is 1080
// design units (some 2.6 units to a point's pixel).
bool IsLarge(const QQuickItem* text) {
    const QFont font = text->property("font").value<QFont>();
    return font.pixelSize() >= 63 || (font.bold() && font.pixelSize() >= 49);
}

// The window's pixels with and without every text, the host's layer left out of both.
struct Shots {
    QImage withText;
    QImage withoutText;
};

Shots Grab(QQuickWindow& window, QQuickItem* host) {
    std::vector<QQuickItem*> texts;
    CollectTexts(window.contentItem(), texts);
    const qreal hostOpacity = host->opacity();
    host->setOpacity(0);
    Shots shots;
    shots.withText = window.grabWindow().convertToFormat(QImage::Format_RGB32);
    std::vector<std::pair<QQuickItem*, qreal>> opacities;
    for (QQuickItem* text : texts) {
        opacities.emplace_back(text, text->opacity());
        text->setOpacity(0);
    }
    shots.withoutText = window.grabWindow().convertToFormat(QImage::Format_RGB32);
    for (const auto& [text, opacity] : opacities)
        text->setOpacity(opacity);
    host->setOpacity(hostOpacity);
    return shots;
}

// Each text the screen shows whose ink does not stand out enough from what is drawn behind it:
// the ink is the colour of the pixels the text changes most, the ground the median colour of
// its area drawn without any text. Large text needs 3:1 and other text 4.5:1, unless `least`
// asks the same of all.
std::vector<std::string> Unreadable(AppWindow& app, const std::string& screenName,
                                    std::optional<double> least = std::nullopt) {
    QQuickWindow& window = app.Window();
    const qreal pixelRatio = window.devicePixelRatio();
    const Shots shots =
        Grab(window, platform::QmlItems::Find(window.contentItem(), QStringLiteral("Host")));
    std::vector<QQuickItem*> texts;
    CollectTexts(app.Item(screenName), texts);
    std::vector<std::string> problems;
    for (QQuickItem* text : texts) {
        const QString words = text->property("text").toString().trimmed();
        if (words.isEmpty() || !platform::QmlItems::IsShown(text))
            continue;
        const QRect area =
            QRectF(ShownArea(text).topLeft() * pixelRatio, ShownArea(text).size() * pixelRatio)
                .toAlignedRect() &
            shots.withText.rect();
        if (area.isEmpty())
            continue;
        std::vector<std::pair<int, QRgb>> changed;
        std::vector<QRgb> ground;
        int most = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb drawn = shots.withText.pixel(x, y);
                const QRgb behind = shots.withoutText.pixel(x, y);
                ground.push_back(behind);
                const int distance = Distance(drawn, behind);
                most = std::max(most, distance);
                changed.emplace_back(distance, drawn);
            }
        }
        // Covered by something drawn over it, as a row scrolled under the now-playing bar.
        if (most < 8)
            continue;
        std::vector<QRgb> ink;
        for (const auto& [distance, drawn] : changed) {
            if (distance * 10 >= most * 9)
                ink.push_back(drawn);
        }
        const double ratio = Contrast(Median(ink), Median(ground));
        const double needed = least.value_or(IsLarge(text) ? 3.0 : 4.5);
        if (ratio < needed) {
            std::ostringstream problem;
            problem.precision(2);
            const QString plain = QString(words).remove(QRegularExpression("<[^>]*>"));
            problem << screenName << ": \"" << plain.left(40).toStdString() << "\" " << std::fixed
                    << ratio << ":1, needs " << needed << ":1";
            problems.push_back(problem.str());
        }
    }
    return problems;
}

class ScreenContrastTest : public testing::TestWithParam<int> {};

// A screen of a walk through the app, and the panel in front there.
struct Screen {
    // The host's advert card, which a tap in the menu may ask for, covers controls until it
    // goes by itself: the steps wait for it first.
    bool afterAdvert;
    std::string steps;
    const char* panel;
};

// Long enough for a panel to slide in.
const std::string settle = "wait 0.5\n";

// From the menu on, the screens are the same in every window.
std::vector<Screen> FromTheMenuOn() {
    return {
        {false, "press ListSong/Menu\n" + settle, "Menu"},
        // The cards over the menu: the latency's, then the song folders' (none added yet).
        {false, "press Menu/Latency\n" + settle, "Menu/LatencyCard"},
        {true, "key Escape\n" + settle + "press Menu/Folders\n" + settle, "Menu/FoldersCard"},
        {false, "key Escape\n" + settle + "press Menu/Recordings\n" + settle, "ListRecord"},
        {true, "press ListRecord/Scroll/row0/Play\n" + settle, "ListRecord"},
        {false,
         "press ListRecord/Scroll/row0/Stop\n" + settle + "press ListRecord/Scroll/row0/Delete\n" +
             settle,
         "ListRecord"},
        {false,
         "press ListRecord/Scroll/row0/delete_panel/Cancel\npress "
         "ListRecord/Scroll/row0/Setting\n" +
             settle,
         "RecordStop"},
        {false,
         "key Escape\n" + settle + "key Escape\n" + settle + "press ListSong/Menu\n" + settle,
         "Menu"},
        {true, "press Menu/Themes\n" + settle, "Theme"},
        {false, "key Escape\n" + settle + "press ListSong/Menu\n" + settle, "Menu"},
        {true, "press Menu/Rate\n" + settle, "RatePopup"},
    };
}

// Walks the screens in a window of the size, and tells every text that does not read.
void ExpectEveryTextReads(int theme, const std::string& size, std::vector<Screen> screens) {
    AppWindow app(theme);
    app.Run("size " + size + "\nwait 0.5\n");
    for (Screen& screen : FromTheMenuOn())
        screens.push_back(std::move(screen));
    std::vector<std::string> problems;
    for (const Screen& screen : screens) {
        if (screen.afterAdvert)
            app.WaitForAdvertToGo();
        app.Run(screen.steps);
        ASSERT_TRUE(platform::QmlItems::IsShown(app.Item(screen.panel)))
            << screen.panel << " after " << screen.steps;
        for (std::string& problem : Unreadable(app, screen.panel))
            problems.push_back(std::move(problem));
    }
    EXPECT_TRUE(problems.empty()) << ThemeDesign::Themes()[theme].name << " at " << size << "\n"
                                  << testing::PrintToString(problems);
}

// Every screen a user meets, as they come one after the other, in a phone's window.
TEST_P(ScreenContrastTest, EveryTextOfEveryScreenReadsOnWhatIsDrawnBehindIt) {
    ExpectEveryTextReads(
        GetParam(), "1080 1920",
        {
            {false, "", "ListSong"},
            {false,
             "press ListSong/Search\n" + settle + "type ListSong/SearchBox zzqqzz\n" + settle,
             "ListSong"},
            // The first back key closes the search, the next opens the exit popup.
            {false, "key Escape\n" + settle + "key Escape\n" + settle, "ExitPopup"},
            {false, "key Escape\n" + settle + "press ListSong/Scroll/row0/Play\nwait 1.5\n",
             "Player"},
            {false, "press Player/Back\n" + settle, "ListSong"},
        });
}

// The same in a desktop's window, where the player beside the list shows its idle card
// before a song and asks for a tap to follow the words once the list is in front.
TEST_P(ScreenContrastTest, EveryTextOfEveryScreenReadsInAWideWindow) {
    ExpectEveryTextReads(
        GetParam(), "1920 1080",
        {
            {false, "", "ListSong"},
            {false, "", "Player"},
            {false,
             "press ListSong/Search\n" + settle + "type ListSong/SearchBox zzqqzz\n" + settle,
             "ListSong"},
            {false, "key Escape\n" + settle + "key Escape\n" + settle, "ExitPopup"},
            {false, "key Escape\n" + settle + "press ListSong/Scroll/row0/Play\nwait 1.5\n",
             "Player"},
            {true, "", "ListSong"},
            {true, "key Escape\n" + settle, "Player"},
        });
}

// The lyric window's words, all sung and all still to come, in the colours the behaviour writes.
TEST_P(ScreenContrastTest, SungWordsAndWordsToComeReadOnTheLyricCard) {
    AppWindow app(GetParam());
    app.Run(
        "size 1080 1920\nwait 0.5\npress ListSong/Scroll/row0/Play\nwait 1\n"
        "press Player/Play\nwait 0.5\n");
    const std::string theme = ThemeDesign::Themes()[GetParam()].name;
    for (const std::string& colour :
         {ThemeDesign::LyricHighlight(theme), std::string(LyricsManager::kUnsungColor)}) {
        app.Item("Player/Lyrics")
            ->setProperty(
                "text", platform::RichTextMarkup::ToQtRichText(
                            "<color=" + colour + ">Old MacDonald had a farm,\nE-I-E-I-O!</color>"));
        EXPECT_EQ(Unreadable(app, "Player", 4.5), std::vector<std::string>())
            << theme << " " << colour;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTheme, ScreenContrastTest, testing::Range(0, 9),
                         [](const testing::TestParamInfo<int>& theme) {
                             std::string name = ThemeDesign::Themes()[theme.param].name;
                             std::erase(name, ' ');
                             return name;
                         });

}  // namespace
