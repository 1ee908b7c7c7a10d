#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tool/MidiHelper.h"

// The lyric text files the tool writes and its credit filter reads back, in LyricFormat's layout.
class LyricText {
public:
    // Songs with fewer fragments than this get an empty lyric file.
    static constexpr std::size_t kLeastFragments = 11;

    struct Read {
        std::vector<MidiHelper::itemLirik> fragments;
        std::string joined;  // the fragments' texts, one after the other
    };

    // The lyric text of extracted events; KAR line and paragraph marks become line breaks.
    // Events too late for a lyric time are left out, as the app could not read them.
    static std::string FromEvents(const std::vector<MidiHelper::Lyric>& lyrics);
    // The fragments of a lyric text as the app reads them, without those at tick 0.
    static Read Parse(std::string_view text);
    static std::string Write(const std::vector<MidiHelper::itemLirik>& fragments);
    // The fragments' texts with nothing in between.
    static std::string Plain(const std::vector<MidiHelper::itemLirik>& fragments);

private:
    static std::string MarkBreaks(std::string_view text);
};
