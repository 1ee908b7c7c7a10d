#include "core/MidiLyrics.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/LyricFormat.h"
#include "tests/support/SmfBuilder.h"

namespace {
using core::LyricFormat;
using core::MidiLyrics;

// A KAR file's words read back as the lyric window reads them: each line at the tick of its
// event plus the lyric time offset, the first event of a tick only, KAR marks as line breaks.
TEST(MidiLyricsTest, TheLyricTextOfAFileReadsBackAsItsWordsAtTheirTicks) {
    SmfBuilder smf;
    smf.AddTrack().Text(0, "@KMIDI KARAOKE FILE").Meta(0, 3, "track name").End();
    auto& words = smf.AddTrack();
    words.Lyric(120, "/Twin").Lyric(0, "not sung").Lyric(60, "kle");
    for (int i = 0; i < 9; ++i)
        words.Lyric(60, i == 4 ? "\\star" : "la");
    words.Note(0, 0, 60, 100).End();
    const midi::MidiFile song = midi::MidiFile::Load(smf.Build());

    const std::vector<MidiLyrics::Event> events = MidiLyrics::Events(song);
    ASSERT_EQ(events.size(), MidiLyrics::kLeastFragments + 1);
    EXPECT_EQ(events[0].text, "@KMIDI KARAOKE FILE");
    EXPECT_EQ(events[1].tick, 120);
    EXPECT_EQ(events[1].text, "/Twin");

    std::vector<std::pair<std::int64_t, std::string>> lines;
    const std::string text = MidiLyrics::Text(events);
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        const auto line = LyricFormat::ParseLine(std::string_view(text).substr(at, end - at));
        ASSERT_TRUE(line) << text;
        lines.emplace_back(line->time - LyricFormat::kTimeOffset, std::string(line->text));
    }
    ASSERT_EQ(lines.size(), events.size());
    EXPECT_EQ(lines[1], std::make_pair(std::int64_t{120}, std::string("<b>Twin")));
    EXPECT_EQ(lines[2], std::make_pair(std::int64_t{180}, std::string("kle")));
    EXPECT_EQ(lines[7].second, "<b>star");

    // One fragment fewer is no lyric text at all.
    EXPECT_EQ(MidiLyrics::Text({events.begin() + 2, events.end()}), "");
}

}  // namespace
