/*
 * Turns a song tuning into a JSON object and back. Writing is direct, while reading starts from a
 * default tuning and replaces a value only where the JSON holds a usable one, so damaged input
 * still gives a tuning.
 */
#include "core/SongTuningJson.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "midi/GuideModeName.h"

namespace core {

namespace {

constexpr const char* kKey = "key";
constexpr const char* kTempo = "tempo";
constexpr const char* kGuide = "guide";

// The member as a number within [least, most], in whole `step`s from `least`; `absent` when it is
// missing or no number.
int Held(const nlohmann::ordered_json& json, const char* name, int least, int most, int step,
         int absent) {
    const auto member = json.find(name);
    if (member == json.end() || !member->is_number())
        return absent;
    // Clamped while still a double, so a huge number in the file cannot overflow the conversion to
    // int.
    const double value = std::clamp(member->get<double>(), double(least), double(most));
    // Rounds to the nearest step counted from `least`: with least 50 and step 5, 83 gives 50 + 5 *
    // lround(6.6) = 85.
    return least + step * static_cast<int>(std::lround((value - least) / step));
}

}  // namespace

nlohmann::ordered_json TuningToJson(const midi::SongTuning& tuning) {
    return {{kKey, tuning.key},
            {kTempo, tuning.tempoPercent},
            {kGuide, std::string(midi::GuideModeName(tuning.guide))}};
}

midi::SongTuning TuningFromJson(const nlohmann::ordered_json& json) {
    using midi::SongTuning;
    SongTuning tuning;
    if (!json.is_object())
        return tuning;
    tuning.key = Held(json, kKey, SongTuning::kLowestKey, SongTuning::kHighestKey, 1, tuning.key);
    tuning.tempoPercent = Held(json, kTempo, SongTuning::kSlowestTempo, SongTuning::kFastestTempo,
                               SongTuning::kTempoStep, tuning.tempoPercent);
    if (const auto guide = json.find(kGuide); guide != json.end() && guide->is_string())
        tuning.guide = midi::GuideModeNamed(guide->get<std::string>()).value_or(tuning.guide);
    return tuning;
}

}  // namespace core
