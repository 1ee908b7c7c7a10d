/*
 * Assembles a standard MIDI file in memory. Each event call appends its delta time and raw bytes
 * to its track and returns the track, so calls can be chained; Build() then writes the header and
 * one chunk per track, in the order they were added. Values are not checked and no event is added
 * unasked, so a track has an end event only if End() was called on it.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "midi/SmfFormat.h"

// Builds small standard MIDI files for tests, one track at a time.
class SmfBuilder {
public:
    class Track {
    public:
        // Each event is placed `delta` ticks after the previous one.
        Track& Note(std::uint32_t delta, int channel, int note, int velocity) {
            // The channel goes into the low four bits and must be 0 to 15. A larger one spills
            // into the status: 0x80 | 16 is 0x90, a note-on for channel 0.
            return Channel(delta, 0x90 | channel, note, velocity);
        }
        Track& NoteOff(std::uint32_t delta, int channel, int note) {
            return Channel(delta, 0x80 | channel, note, 0);
        }
        // Written out here because a program change carries one data byte, while Channel() writes
        // two.
        Track& Program(std::uint32_t delta, int channel, int program) {
            Delta(delta);
            bytes.push_back(static_cast<std::uint8_t>(0xC0 | channel));
            bytes.push_back(static_cast<std::uint8_t>(program));
            return *this;
        }
        Track& Meta(std::uint32_t delta, int type, const std::string& data) {
            Delta(delta);
            bytes.push_back(0xFF);
            bytes.push_back(static_cast<std::uint8_t>(type));
            // The length counts only the data, in the same variable-length form as the deltas: 200
            // becomes the two bytes 81 48.
            midi::SmfFormat::PutVarLen(bytes, static_cast<std::uint32_t>(data.size()));
            bytes.insert(bytes.end(), data.begin(), data.end());
            return *this;
        }
        Track& Text(std::uint32_t delta, const std::string& text) { return Meta(delta, 1, text); }
        Track& Lyric(std::uint32_t delta, const std::string& text) { return Meta(delta, 5, text); }
        Track& Tempo(std::uint32_t delta, std::uint32_t microsPerQuarter) {
            // Three bytes, highest first: 500000 is 07 A1 20. Bits above the 24th are lost.
            std::string data{static_cast<char>(microsPerQuarter >> 16),
                             static_cast<char>(microsPerQuarter >> 8),
                             static_cast<char>(microsPerQuarter)};
            return Meta(delta, 0x51, data);
        }
        Track& End(std::uint32_t delta = 0) { return Meta(delta, 0x2F, ""); }

        std::vector<std::uint8_t> bytes;

    private:
        Track& Channel(std::uint32_t delta, int status, int a, int b) {
            Delta(delta);
            bytes.push_back(static_cast<std::uint8_t>(status));
            bytes.push_back(static_cast<std::uint8_t>(a));
            bytes.push_back(static_cast<std::uint8_t>(b));
            return *this;
        }
        void Delta(std::uint32_t delta) { midi::SmfFormat::PutVarLen(bytes, delta); }
    };

    explicit SmfBuilder(int format = 1, int division = 480)
        : format_(format), division_(division) {}

    // The reference holds until the next AddTrack(), which may move the tracks in memory, so
    // finish one track before adding another.
    Track& AddTrack() {
        tracks_.emplace_back();
        return tracks_.back();
    }

    std::vector<std::uint8_t> Build() const {
        std::vector<std::uint8_t> out;
        midi::SmfFormat::PutHeader(out, static_cast<std::uint16_t>(format_),
                                   static_cast<std::uint16_t>(tracks_.size()),
                                   static_cast<std::uint16_t>(division_));
        for (const auto& track : tracks_) {
            midi::SmfFormat::PutChunk(out, "MTrk", track.bytes);
        }
        return out;
    }

private:
    int format_;
    int division_;
    std::vector<Track> tracks_;
};
