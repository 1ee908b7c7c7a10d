#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tool/MidiHelper.h"

// The lyric text files the tool writes and its credit filter reads back: one fragment per line,
// the lyric time (MIDI tick + 11457), one space, the fragment's text.
class LyricText {
public:
    static constexpr std::int64_t kTimeOffset = 11457;
    // Songs with fewer fragments than this get an empty lyric file.
    static constexpr std::size_t kLeastFragments = 11;

    struct Read {
        std::vector<MidiHelper::itemLirik> fragments;
        std::string joined;  // the fragments' texts, one after the other
    };

    // The lyric text of extracted events; KAR line and paragraph marks become "<b>".
    static std::string FromEvents(const std::vector<MidiHelper::Lyric>& lyrics);
    // The fragments of a lyric text, without malformed lines and without those at tick 0.
    static Read Parse(std::string_view text);
    static std::string Write(const std::vector<MidiHelper::itemLirik>& fragments);
    // The fragments' texts with nothing in between.
    static std::string Plain(const std::vector<MidiHelper::itemLirik>& fragments);

private:
    static std::string MarkBreaks(std::string_view text);
    static std::optional<std::int32_t> ParseTime(std::string_view digits);
};
