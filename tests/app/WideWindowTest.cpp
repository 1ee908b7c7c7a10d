#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFont>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <string>
#include <tuple>

#include "platform/qt/QmlItems.h"
#include "tests/app/AppWindow.h"

namespace {

QRectF InWindow(const QQuickItem* item) {
    return item->mapRectToScene(item->boundingRect());
}

// The window, and half a pixel around it for the rounding of a scaled screen's place.
QRectF WindowArea(QQuickWindow& window) {
    return QRectF(QPointF(0, 0), window.size()).adjusted(-0.5, -0.5, 0.5, 0.5);
}

bool Shown(AppWindow& app, const std::string& name) {
    return platform::QmlItems::IsShown(app.Item(name));
}

// The song list's row lowest on screen.
QQuickItem* LowestRow(AppWindow& app) {
    QQuickItem* lowest = nullptr;
    for (int position = 0;; ++position) {
        QQuickItem* row = app.Item("ListSong/Scroll/row" + std::to_string(position));
        if (row == nullptr)
            return lowest;
        if (lowest == nullptr || InWindow(row).top() > InWindow(lowest).top())
            lowest = row;
    }
}

// An item of the screen design that the behaviour does not drive, by its name.
QQuickItem* DesignItem(AppWindow& app, const char* name) {
    return platform::QmlItems::Find(app.Window().contentItem(), QString::fromUtf8(name));
}

void Tap(AppWindow& app, const QQuickItem* item) {
    const QPointF at = InWindow(item).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, at, app.Window().mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&app.Window(), &event);
    }
}

std::string PanelInFront(AppWindow& app) {
    const std::string state = app.Run("state\n");
    return state.substr(0, state.find(' '));
}

// Scrolled to its end, the list shows its last song whole, above the now-playing bar, in a
// phone's window as in a desktop's.
TEST(WideWindowTest, TheLastRowScrolledToTheEndIsWholeAndClearOfTheNowPlayingBar) {
    AppWindow app(7);
    const int songs = app.Item("ListSong/Scroll")->property("count").toInt();
    ASSERT_GT(songs, 8);
    for (const char* size : {"360 640", "540 960", "1600 900", "2560 1080"}) {
        app.Run(std::string("size ") + size + "\nwait 0.5\nscroll ListSong/Scroll 40\nwait 1\n");
        QQuickItem* last = LowestRow(app);
        ASSERT_NE(last, nullptr) << size;
        EXPECT_EQ(platform::QmlItems::Find(last, "Number")->property("text").toInt(), songs)
            << size;
        const QRectF row = InWindow(last);
        const QRectF bar = InWindow(app.Item("ListSong/NowPlaying"));
        EXPECT_FALSE(row.intersects(bar)) << size;
        EXPECT_TRUE(InWindow(app.Item("ListSong/Scroll")).contains(row)) << size;
        EXPECT_TRUE(WindowArea(app.Window()).contains(row)) << size;
        app.Run("scroll ListSong/Scroll -40\nwait 0.5\n");
    }
}

// A desktop window shows the list and the player side by side, the player's lyric window as
// wide as the player and its words larger; a phone's window shows one panel at a time, at
// the phone's width.
TEST(WideWindowTest, AWideWindowShowsTheListBesideThePlayerWithItsLyricsLarge) {
    AppWindow app(7);
    QQuickItem* lyrics = app.Item("Player/Lyrics");
    app.Run("size 540 960\nwait 0.5\npress ListSong/Scroll/row0/Play\nwait 1\n");
    EXPECT_FALSE(Shown(app, "ListSong/Scroll/row0/Title"));
    const qreal phoneWords = lyrics->width();
    const int phoneFont = lyrics->childItems().at(0)->property("font").value<QFont>().pixelSize();
    EXPECT_EQ(app.Item("ListSong")->width(), 1080);
    EXPECT_EQ(app.Item("Player")->width(), 1080);

    qreal wider = 0;
    for (const auto& [size, rowNumber, song] :
         {std::tuple{"1600 900", "1", "2"}, {"2560 1080", "2", "3"}}) {
        app.Run(std::string("size ") + size + "\nwait 0.5\n");
        app.WaitForAdvertToGo();
        const QRectF window = WindowArea(app.Window());
        const QRectF row = InWindow(app.Item("ListSong/Scroll/row0/Title"));
        const QRectF words = InWindow(lyrics);
        EXPECT_TRUE(Shown(app, "ListSong/Scroll/row0/Title")) << size;
        EXPECT_TRUE(Shown(app, "Player/Lyrics")) << size;
        EXPECT_TRUE(window.contains(row) && window.contains(words)) << size;
        EXPECT_LT(row.right(), words.left()) << size;
        EXPECT_GT(lyrics->width(), 1.5 * phoneWords) << size;
        EXPECT_GT(lyrics->width(), wider) << size;
        wider = lyrics->width();
        EXPECT_GT(lyrics->childItems().at(0)->property("font").value<QFont>().pixelSize(),
                  phoneFont)
            << size;
        // Both take taps: another song from the list, and play and pause on the player.
        app.Run(std::string("press ListSong/Scroll/row") + rowNumber +
                "/Play\nwait 0.5\npress Player/Play\nwait 0.3\n");
        EXPECT_EQ(app.Run("state\n").rfind(
                      std::string("posCanvas=Player song=") + song + " playing=0", 0),
                  0u)
            << size;
        app.Run("press Player/Play\nwait 0.3\n");
    }
}

// Side by side, the words follow the song only while the behaviour has the player in front:
// before a song the player shows what it is for; the menu opens over the list, as on a
// phone, and after it the player waits for a tap to follow the words again. A window made
// narrow then shows the panel in front.
TEST(WideWindowTest, BesideTheListThePlayerSaysWhenItsWordsDoNotFollow) {
    AppWindow app(7);
    app.Run("size 1600 900\nwait 0.5\n");
    QQuickItem* follow = DesignItem(app, "Player/Follow");
    ASSERT_NE(follow, nullptr);
    EXPECT_TRUE(Shown(app, "Player"));
    EXPECT_EQ(app.Item("Player/Title")->property("text").toString(), QString());
    EXPECT_FALSE(platform::QmlItems::IsShown(follow));
    QQuickItem* idle = DesignItem(app, "Player/Idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_TRUE(platform::QmlItems::IsShown(idle));

    app.Run("press ListSong/Scroll/row0/Play\nwait 1\n");
    app.WaitForAdvertToGo();
    EXPECT_EQ(PanelInFront(app), "posCanvas=Player");
    EXPECT_FALSE(platform::QmlItems::IsShown(idle));
    EXPECT_FALSE(platform::QmlItems::IsShown(follow));

    app.Run("press ListSong/Menu\nwait 0.5\n");
    EXPECT_EQ(PanelInFront(app), "posCanvas=MenuPanel");
    EXPECT_EQ(app.Item("Player")->property("lastTrigger").toString(), "Out");
    app.Run("key Escape\nwait 0.5\n");
    EXPECT_EQ(PanelInFront(app), "posCanvas=ListSong");
    EXPECT_TRUE(platform::QmlItems::IsShown(follow));

    Tap(app, follow);
    app.Run("wait 0.5\n");
    EXPECT_EQ(PanelInFront(app), "posCanvas=Player");
    EXPECT_FALSE(platform::QmlItems::IsShown(follow));

    app.Run("size 540 960\nwait 0.5\n");
    EXPECT_TRUE(Shown(app, "Player"));
    EXPECT_FALSE(Shown(app, "ListSong"));
    app.Run("key Escape\nwait 0.6\n");
    EXPECT_FALSE(Shown(app, "Player"));
    EXPECT_TRUE(Shown(app, "ListSong"));
}

}  // namespace
