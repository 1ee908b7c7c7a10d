/*
 * Converts between timed lyric events, lyric file text and fragments. FromEvents adds the time
 * offset when it writes; Parse keeps the times as they stand in the file and Write puts them back
 * unchanged, so the offset is applied once.
 */
#include "tool/LyricText.h"

#include "core/LyricFormat.h"

std::string LyricText::MarkBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '/' || c == '\\' || c == '\n') {
            out += LyricFormat::kLineBreak;
        } else {
            out += c;
        }
    }
    return out;
}

std::string LyricText::FromEvents(const std::vector<MidiHelper::Lyric>& lyrics) {
    std::vector<const MidiHelper::Lyric*> timed;
    for (const auto& lyric : lyrics) {
        // The offset is taken from the limit instead of added to the position, so a huge position
        // cannot overflow the sum before it is rejected.
        if (lyric.position >= 0 &&
            lyric.position <= LyricFormat::kLatestTime - LyricFormat::kTimeOffset)
            timed.push_back(&lyric);
    }
    std::string text;
    // Counts only the events that passed the time check: 12 events with 2 left out give an empty
    // text.
    if (timed.size() < kLeastFragments)
        return text;
    for (const auto* lyric : timed)
        LyricFormat::AppendLine(text, lyric->position + LyricFormat::kTimeOffset,
                                MarkBreaks(lyric->data));
    return text;
}

LyricText::Read LyricText::Parse(std::string_view text) {
    Read read;
    while (true) {
        const std::size_t end = text.find('\n');
        const auto line = LyricFormat::ParseLine(text.substr(0, end));
        // An event at position 0 is written with exactly the offset as its time, so this test
        // drops it.
        if (line && line->time != LyricFormat::kTimeOffset) {
            read.fragments.push_back({line->time, std::string(line->text)});
            read.joined += line->text;
        }
        // Tested after parsing, so a last line without a newline is read too.
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return read;
}

std::string LyricText::Write(const std::vector<MidiHelper::itemLirik>& fragments) {
    std::string text;
    for (const auto& fragment : fragments)
        LyricFormat::AppendLine(text, fragment.pos, fragment.data);
    return text;
}

std::string LyricText::Plain(const std::vector<MidiHelper::itemLirik>& fragments) {
    std::string text;
    for (const auto& fragment : fragments)
        text += fragment.data;
    return text;
}
