/*
 * Serialises tracks of events with absolute ticks into MIDI chunks. PutTrack sorts a track, closes
 * it and converts the ticks to the distances between events that the format stores; Write puts the
 * header in front and works on its own copy of the tracks.
 */
#include "content/generator/SmfWriter.h"

#include <algorithm>

#include "midi/SmfFormat.h"

using midi::SmfFormat;

SmfWriter::Event SmfWriter::Meta(int tick, std::uint8_t type, const std::string& data) {
    Event event{tick, 0, {0xFF, type}};
    SmfFormat::PutVarLen(event.bytes, static_cast<std::uint32_t>(data.size()));
    event.bytes.insert(event.bytes.end(), data.begin(), data.end());
    return event;
}

void SmfWriter::PutTrack(std::vector<std::uint8_t>& out, Track& track, int endTick) {
    // The sort must be stable: events equal in tick and order, such as the karaoke header lines,
    // keep the sequence they were added in.
    std::stable_sort(track.events.begin(), track.events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    // Added after sorting to stay last; `endTick` must not lie before the last event, or the
    // unsigned distance below would wrap.
    track.events.push_back(Meta(endTick, 0x2F, ""));
    std::vector<std::uint8_t> body;
    int now = 0;
    for (const auto& event : track.events) {
        SmfFormat::PutVarLen(body, static_cast<std::uint32_t>(event.tick - now));
        body.insert(body.end(), event.bytes.begin(), event.bytes.end());
        now = event.tick;
    }
    SmfFormat::PutChunk(out, "MTrk", body);
}

std::vector<std::uint8_t> SmfWriter::Write(std::vector<Track> tracks, int ticksPerQuarter,
                                           int endTick) {
    std::vector<std::uint8_t> out;
    SmfFormat::PutHeader(out, 1, static_cast<std::uint16_t>(tracks.size()),
                         static_cast<std::uint16_t>(ticksPerQuarter));
    for (auto& track : tracks)
        PutTrack(out, track, endTick);
    return out;
}
