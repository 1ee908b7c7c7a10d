#pragma once

#include <nlohmann/json.hpp>

#include "midi/SongTuning.h"

namespace core {

// A song tuning as the stores keep it: {"key": -3, "tempo": 80, "guide": "louder"}.
nlohmann::ordered_json TuningToJson(const midi::SongTuning& tuning);
// What is missing, of another kind or an unknown guide reads as written; the key and the tempo
// are held to their range, the tempo to its steps.
midi::SongTuning TuningFromJson(const nlohmann::ordered_json& json);

}  // namespace core
