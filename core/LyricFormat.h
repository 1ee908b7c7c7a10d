#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The lyric text file, as the content tool writes it and the app reads it: one fragment per
// line, the lyric time as an unsigned 32-bit decimal number, one space, then the fragment's text
// up to the line feed (spaces included, possibly empty).
class LyricFormat {
public:
    // A lyric time is the absolute MIDI tick of the lyric event plus this offset, so a real
    // time is never 0: the display keeps 0 for "no position reported yet".
    static constexpr std::int64_t kTimeOffset = 11457;
    // The largest lyric time a line can hold.
    static constexpr std::int64_t kLatestTime = 0xFFFFFFFF;
    // Inside a fragment's text: a line break on screen, and the start of a new display line.
    static constexpr std::string_view kLineBreak = "<b>";

    struct Line {
        std::int64_t time = 0;
        std::string_view text;  // a view into the parsed line
    };

    // One line without its line feed; none when it holds no fragment (no space, a space first,
    // or a time that is not an unsigned 32-bit decimal number).
    static std::optional<Line> ParseLine(std::string_view line);
    // Appends the line of one fragment, line feed included. The time must lie within 0 to
    // kLatestTime and the text must not hold a line feed.
    static void AppendLine(std::string& out, std::int64_t time, std::string_view text);
};

}  // namespace core
