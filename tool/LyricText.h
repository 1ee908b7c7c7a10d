#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tool/MidiHelper.h"

namespace tool {

// The lyric text files the credit filter reads and writes, in LyricFormat's layout.
class LyricText {
public:
    struct Read {
        std::vector<MidiHelper::itemLirik> fragments;
        std::string joined;  // the fragments' texts, one after the other
    };

    // The fragments of a lyric text as the app reads them, without those at tick 0.
    static Read Parse(std::string_view text);
    static std::string Write(const std::vector<MidiHelper::itemLirik>& fragments);
    // The fragments' texts with nothing in between.
    static std::string Plain(const std::vector<MidiHelper::itemLirik>& fragments);
};

}  // namespace tool
