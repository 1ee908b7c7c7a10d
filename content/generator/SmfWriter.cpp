#include "content/generator/SmfWriter.h"

#include <algorithm>

namespace {

void Put16(std::vector<std::uint8_t>& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

void SmfWriter::PutVarLen(std::vector<std::uint8_t>& out, std::uint32_t value) {
    std::uint8_t groups[5];
    int count = 0;
    do {
        groups[count++] = value & 0x7F;
        value >>= 7;
    } while (value != 0);
    while (count-- > 0)
        out.push_back(static_cast<std::uint8_t>(groups[count] | (count > 0 ? 0x80 : 0)));
}

SmfWriter::Event SmfWriter::Meta(int tick, std::uint8_t type, const std::string& data) {
    Event event{tick, 0, {0xFF, type}};
    PutVarLen(event.bytes, static_cast<std::uint32_t>(data.size()));
    event.bytes.insert(event.bytes.end(), data.begin(), data.end());
    return event;
}

void SmfWriter::PutTrack(std::vector<std::uint8_t>& out, Track& track, int endTick) {
    std::stable_sort(track.events.begin(), track.events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    track.events.push_back(Meta(endTick, 0x2F, ""));
    std::vector<std::uint8_t> body;
    int now = 0;
    for (const auto& event : track.events) {
        PutVarLen(body, static_cast<std::uint32_t>(event.tick - now));
        body.insert(body.end(), event.bytes.begin(), event.bytes.end());
        now = event.tick;
    }
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

std::vector<std::uint8_t> SmfWriter::Write(std::vector<Track> tracks, int ticksPerQuarter,
                                           int endTick) {
    std::vector<std::uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6};
    Put16(out, 1);
    Put16(out, static_cast<int>(tracks.size()));
    Put16(out, ticksPerQuarter);
    for (auto& track : tracks)
        PutTrack(out, track, endTick);
    return out;
}
