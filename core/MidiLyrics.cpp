/*
 * Turns the words of a MIDI file into lyric text in two steps: Events gathers them, one for each
 * tick, and Text writes them as lines with shifted times.
 */
#include "core/MidiLyrics.h"

#include <unordered_set>

#include "core/LyricFormat.h"

namespace core {

std::vector<MidiLyrics::Event> MidiLyrics::Events(const midi::MidiFile& song) {
    std::vector<Event> events;
    std::unordered_set<std::int64_t> ticks;
    for (const midi::MidiEvent& event : song.Events()) {
        const bool words =
            event.command == midi::command::kMeta &&
            (event.metaType == midi::meta::kText || event.metaType == midi::meta::kLyric);
        // The test for words comes first, so that another kind of event does not claim the tick.
        if (words && ticks.insert(event.tick).second)
            events.push_back({event.tick, std::string(event.text)});
    }
    return events;
}

std::string MidiLyrics::MarkBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Replacing line feeds also keeps AppendLine's rule that a fragment holds none.
        if (c == '/' || c == '\\' || c == '\n') {
            out += LyricFormat::kLineBreak;
        } else {
            out += c;
        }
    }
    return out;
}

std::string MidiLyrics::Text(const std::vector<Event>& events) {
    std::vector<const Event*> timed;
    for (const auto& event : events) {
        if (event.tick >= 0 && event.tick <= LyricFormat::kLatestTime - LyricFormat::kTimeOffset)
            timed.push_back(&event);
    }
    std::string text;
    // Counted after the late ones are gone: 12 events with two too late leave 10, which gives an
    // empty text.
    if (timed.size() < kLeastFragments)
        return text;
    for (const auto* event : timed)
        LyricFormat::AppendLine(text, event->tick + LyricFormat::kTimeOffset,
                                MarkBreaks(event->text));
    return text;
}

}  // namespace core
