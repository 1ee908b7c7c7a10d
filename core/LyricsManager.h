#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/LyricFormat.h"
#include "platform/FrameLoop.h"
#include "platform/ResourceStore.h"
#include "platform/Routine.h"
#include "platform/Routines.h"
#include "platform/ui/Label.h"

namespace core {

// The lyric timeline of the player panel: the song's lyric fragments and the lyric window on a
// rich-text label, the line being sung and the one before it with the part already sung in the
// active theme's highlight colour, then the rest of the line and the next two lines in white.
//
// The controller loads a song's lyrics with InitFromRes (resource named like the song without
// ".mid") and feeds the position: for a text or lyric meta event the player reports heard while
// the player panel is in front, it sets `timePosition` to the event's tick + kLyricTimeOffset.
// The window follows at this manager's next per-frame update (order 0; the player reports
// before it, so in the same frame), and only when that time changed. Lyric text is shown as
// written: what the label would read as markup is escaped.
class LyricsManager {
public:
    // One timed fragment of a lyric text file.
    struct Lyric {
        std::int64_t pos = 0;   // lyric time: MIDI tick + kLyricTimeOffset
        std::int32_t line = 0;  // display line, from 0
        std::string data;       // text as shown; LyricFormat::kLineBreak marks a line break
    };

    // The lyric file's time offset, as the controller adds it to reported ticks.
    static constexpr std::int64_t kLyricTimeOffset = LyricFormat::kTimeOffset;
    static constexpr const char* kNoLyrics = "Lyrics have not been added..";
    // What a song of the singer's own without words shows.
    static constexpr const char* kNoWords = "No words in this song";
    static constexpr const char* kUnsungColor = "#FFFFFF";

    // The colour ("#RRGGBB") the sung words light up in, asked at every rebuild of the window.
    using HighlightColor = std::function<std::string()>;

    LyricsManager(platform::FrameLoop& loop, const platform::ResourceStore& resources,
                  HighlightColor highlight, platform::ui::Label& textLyrics);
    LyricsManager(const LyricsManager&) = delete;
    LyricsManager& operator=(const LyricsManager&) = delete;
    ~LyricsManager();

    // Loads the lyric text resource; a missing resource leaves lyrics and window as they are.
    void InitFromRes(const std::string& fileName);
    // Parses a lyric text, clears the position and shows the first two lines unhighlighted. The
    // new song's first reported time rebuilds the window even when it equals the last one. A
    // text without lines shows `noLyrics`.
    void Init(const std::string& dataStr, const char* noLyrics = kNoLyrics);
    // Empties the window and the fragments until the next load.
    void Reset();

    // Rebuilds the window for a lyric time; completes in the frame that starts it.
    platform::Routine RunPosLyrics(std::int64_t timePos);

    platform::ui::Label& textLyrics;
    std::vector<Lyric> dataLyrics;
    // The latest reported lyric time; 0 until one is reported after a load.
    std::int64_t timePosition = 0;
    // The lyric time of the last rebuild that a position change started; 0 after a load.
    std::int64_t timePostion2 = 0;
    // The last rebuild started.
    platform::RoutineHandle enumerator = 0;

private:
    void CheckPosition();
    void StartRebuild(std::int64_t timePos);
    std::int32_t LineAt(std::int64_t timePos) const;

    platform::FrameLoop& loop_;
    const platform::ResourceStore& resources_;
    HighlightColor highlight_;
    platform::UpdateHandle update_ = 0;
    // Last, so running rebuilds end before the rest goes.
    platform::Routines routines_;
};

}  // namespace core
