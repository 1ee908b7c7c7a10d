#include <gtest/gtest.h>

#include <QQuickItem>
#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/LyricsManager.h"
#include "platform/FrameLoop.h"
#include "platform/headless/ui/HeadlessElement.h"
#include "platform/qt/RichTextMarkup.h"
#include "platform/storage/FolderResourceStore.h"
#include "tests/app/AppWindow.h"

namespace {
using core::LyricsManager;

struct SongWindows {
    std::string song;
    // Every text the lyric window shows over the song, as the behaviour writes it.
    std::vector<std::string> markups;
};

// The lyric windows of every shipped song: the one right after the song's lyrics load, and the
// one of every lyric change as the song is sung.
std::vector<SongWindows> ShippedLyricWindows() {
    const std::filesystem::path resources = KARAOKE_RESOURCES_DIR;
    const platform::FolderResourceStore store(resources);
    std::vector<SongWindows> songs;
    for (const auto& entry : std::filesystem::directory_iterator(resources / "Midis")) {
        const std::string file = entry.path().filename().string();
        const std::string suffix = ".bytes.txt";
        if (!file.ends_with(suffix))
            continue;
        platform::FrameLoop loop;
        platform::ui::HeadlessElement label;
        LyricsManager lyrics(
            loop, store, [] { return std::string("#3A748A"); }, label);
        // The lyrics of "NAME.mid.bytes" are the text resource "Midis/NAME.bytes".
        lyrics.InitFromRes("Midis/" + file.substr(0, file.size() - std::string(".txt").size()));
        SongWindows song{file, {label.Text()}};
        if (lyrics.dataLyrics.size() < 2)
            throw std::runtime_error("no lyrics in " + file);
        std::set<std::int64_t> times;
        for (const auto& fragment : lyrics.dataLyrics)
            times.insert(fragment.pos);
        for (const std::int64_t time : times) {
            lyrics.timePosition = time;
            loop.Tick(1.0 / 60.0);
            song.markups.push_back(label.Text());
        }
        songs.push_back(std::move(song));
    }
    std::sort(songs.begin(), songs.end(),
              [](const SongWindows& a, const SongWindows& b) { return a.song < b.song; });
    return songs;
}

QQuickItem* DrawnText(QQuickItem* label) {
    for (QQuickItem* child : label->childItems()) {
        if (child->inherits("QQuickText"))
            return child;
    }
    return nullptr;
}

// Where the laid-out lines lie, in window coordinates: centred both ways in the text item.
QRectF LinesInWindow(QQuickItem* text) {
    const qreal width = text->property("contentWidth").toReal();
    const qreal height = text->property("contentHeight").toReal();
    return text->mapRectToScene(
        QRectF((text->width() - width) / 2, (text->height() - height) / 2, width, height));
}

TEST(LyricWindowTest, EveryWindowOfEveryShippedSongShowsItsLinesWholeAndUncovered) {
    const std::vector<SongWindows> songs = ShippedLyricWindows();
    ASSERT_GE(songs.size(), 10u);
    AppWindow app(7);
    app.Run("press ListSong/Scroll/row0/Play\nwait 1\npress Player/Play\nwait 0.5\n");
    QQuickItem* label = app.Item("Player/Lyrics");
    QQuickItem* icon = app.Item("Player/Equalizer");
    QQuickItem* text = DrawnText(label);
    ASSERT_NE(text, nullptr);
    QQuickItem* card = icon->parentItem();

    // The smallest window the app allows, and a large screen filled, upright and wide.
    for (const char* size : {"270 480", "2160 3840", "3840 2160"}) {
        app.Run(std::string("size ") + size + "\nwait 0.2\n");
        const QRectF box = card->mapRectToScene(card->boundingRect());
        const QRectF iconArea = icon->mapRectToScene(icon->boundingRect());
        for (const SongWindows& song : songs) {
            for (const std::string& markup : song.markups) {
                label->setProperty("text", platform::RichTextMarkup::ToQtRichText(markup));
                const QRectF lines = LinesInWindow(text);
                const std::string where = song.song + " at " + size + ": " + markup;
                ASSERT_LE(text->property("contentHeight").toReal(), text->height() + 0.5) << where;
                ASSERT_LE(text->property("contentWidth").toReal(), text->width() + 0.5) << where;
                ASSERT_TRUE(box.contains(lines)) << where;
                ASSERT_FALSE(iconArea.intersects(lines)) << where;
            }
        }
    }
}

}  // namespace
