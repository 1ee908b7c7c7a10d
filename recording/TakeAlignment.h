#pragma once

#include <cstdint>
#include <optional>

namespace recording {

// How a take lines up with the song: from when the song's first sample reached the speaker and
// when the capture's first frame entered the microphone, both in seconds on one clock.
class TakeAlignment {
public:
    // What of a capture makes the take: `silence` frames before it, then the captured frames
    // from `first` on.
    struct Cut {
        std::int64_t silence = 0;
        std::int64_t first = 0;
    };

    // Frames of the capture at `rate` Hz heard before the song reached the speaker; negative
    // when the capture began later. None when either moment is unknown or not a finite time.
    static std::optional<std::int64_t> Lead(std::optional<double> songAtSpeaker,
                                            std::optional<double> captureStart, int rate);
    // The cut that starts a take of `captured` frames at the song's first sample, given the
    // lead: a positive lead drops that many frames (all of them at most), a negative one puts
    // as much silence before the capture, but never more than `maxSilence` frames.
    static Cut For(std::int64_t lead, std::int64_t captured, std::int64_t maxSilence);
};

}  // namespace recording
