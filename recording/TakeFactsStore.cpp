/*
 * Maps each take's facts to and from one JSON document. Of reads leniently, so a missing or
 * malformed member becomes a default or none instead of an error, while Set and Remove change the
 * document in memory and then write it out.
 */
#include "recording/TakeFactsStore.h"

#include "core/SongTuningJson.h"

namespace recording {

namespace {

constexpr const char* kTuning = "tuning";
constexpr const char* kScore = "score";
constexpr const char* kLineScores = "lineScores";

std::optional<double> PercentOf(const nlohmann::ordered_json& value) {
    if (!value.is_number())
        return std::nullopt;
    const double percent = value.get<double>();
    // Both ends count, so 100 passes and 100.5 gives none; the negated form also turns away a NaN.
    if (!(percent >= 0.0 && percent <= 100.0))
        return std::nullopt;
    return percent;
}

}  // namespace

TakeFactsStore::TakeFactsStore(const std::filesystem::path& persistentDataFolder,
                               platform::Log& log)
    : file_(persistentDataFolder / kFileName, "take facts", log) {}

TakeFactsStore::Facts TakeFactsStore::Of(const std::string& take) {
    const auto& document = file_.Document();
    const auto entry = document.find(take);
    if (entry == document.end() || !entry->is_object())
        return {};
    const auto tuning = entry->find(kTuning);
    Facts facts{tuning == entry->end() ? midi::SongTuning{} : core::TuningFromJson(*tuning)};
    if (const auto score = entry->find(kScore); score != entry->end())
        facts.score = PercentOf(*score);
    // An unusable element still takes its place as none, so the scores stay in step with the
    // lines: [80, null, 95] gives three entries.
    if (const auto lines = entry->find(kLineScores); lines != entry->end() && lines->is_array())
        for (const auto& line : *lines)
            facts.lineScores.push_back(PercentOf(line));
    return facts;
}

bool TakeFactsStore::Set(const std::string& take, const Facts& facts) {
    // Creates the entry when there is none. An existing object is changed in place, which is what
    // keeps its unknown members.
    auto& entry = file_.Document()[take];
    if (!entry.is_object())
        entry = nlohmann::ordered_json::object();
    entry[kTuning] = core::TuningToJson(facts.tuning);
    if (facts.score) {
        entry[kScore] = *facts.score;
        auto lines = nlohmann::ordered_json::array();
        for (const auto& line : facts.lineScores)
            lines.push_back(line ? nlohmann::ordered_json(*line) : nlohmann::ordered_json());
        entry[kLineScores] = std::move(lines);
    } else {
        // Line scores go with the song's score, even if `facts` still holds some.
        entry.erase(kScore);
        entry.erase(kLineScores);
    }
    return file_.Write();
}

bool TakeFactsStore::Remove(const std::string& take) {
    // Nothing to remove counts as success, without a write.
    if (file_.Document().erase(take) == 0)
        return true;
    return file_.Write();
}

}  // namespace recording
