#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds small standard MIDI files for tests, one track at a time.
class SmfBuilder {
public:
    class Track {
    public:
        // Each event is placed `delta` ticks after the previous one.
        Track& Note(std::uint32_t delta, int channel, int note, int velocity) {
            return Channel(delta, 0x90 | channel, note, velocity);
        }
        Track& NoteOff(std::uint32_t delta, int channel, int note) {
            return Channel(delta, 0x80 | channel, note, 0);
        }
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
            VarLen(static_cast<std::uint32_t>(data.size()));
            bytes.insert(bytes.end(), data.begin(), data.end());
            return *this;
        }
        Track& Text(std::uint32_t delta, const std::string& text) { return Meta(delta, 1, text); }
        Track& Lyric(std::uint32_t delta, const std::string& text) { return Meta(delta, 5, text); }
        Track& Tempo(std::uint32_t delta, std::uint32_t microsPerQuarter) {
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
        void Delta(std::uint32_t delta) { VarLen(delta); }
        void VarLen(std::uint32_t value) {
            std::uint8_t groups[5];
            int count = 0;
            do {
                groups[count++] = value & 0x7F;
                value >>= 7;
            } while (value != 0);
            while (count-- > 0) {
                bytes.push_back(static_cast<std::uint8_t>(groups[count] | (count > 0 ? 0x80 : 0)));
            }
        }
    };

    explicit SmfBuilder(int format = 1, int division = 480)
        : format_(format), division_(division) {}

    Track& AddTrack() {
        tracks_.emplace_back();
        return tracks_.back();
    }

    std::vector<std::uint8_t> Build() const {
        std::vector<std::uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6};
        Put16(out, format_);
        Put16(out, static_cast<int>(tracks_.size()));
        Put16(out, division_);
        for (const auto& track : tracks_) {
            out.insert(out.end(), {'M', 'T', 'r', 'k'});
            Put32(out, static_cast<std::uint32_t>(track.bytes.size()));
            out.insert(out.end(), track.bytes.begin(), track.bytes.end());
        }
        return out;
    }

private:
    static void Put16(std::vector<std::uint8_t>& out, int v) {
        out.push_back(static_cast<std::uint8_t>(v >> 8));
        out.push_back(static_cast<std::uint8_t>(v));
    }
    static void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<std::uint8_t>(v >> shift));
    }

    int format_;
    int division_;
    std::vector<Track> tracks_;
};
