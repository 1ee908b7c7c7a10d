/*
 * Words a tuning for display: TuningText gathers a part for each value that differs from the
 * default, then joins them.
 */
#include "core/SongTuningText.h"

#include <cstdlib>
#include <vector>

namespace core {

std::string GuideText(midi::GuideMode mode) {
    switch (mode) {
        case midi::GuideMode::Louder:
            return "Melody louder";
        case midi::GuideMode::Off:
            return "No melody";
        case midi::GuideMode::AsWritten:
            break;
    }
    return "Melody";
}

std::string TuningText(const midi::SongTuning& tuning) {
    std::vector<std::string> parts;
    // The sign is written apart from the digits, so that a key of -3 shows the typographic minus
    // (U+2212) and not a hyphen.
    if (tuning.key != 0)
        parts.push_back("Key " + std::string(tuning.key > 0 ? "+" : "\u2212") +
                        std::to_string(std::abs(tuning.key)));
    if (tuning.tempoPercent != 100)
        parts.push_back(std::to_string(tuning.tempoPercent) + " %");
    if (tuning.guide != midi::GuideMode::AsWritten)
        parts.push_back(GuideText(tuning.guide));
    std::string text;
    // The separator goes before each part but the first, which finds the text still empty.
    for (const std::string& part : parts)
        text += (text.empty() ? "" : " \u00B7 ") + part;
    return text;
}

}  // namespace core
