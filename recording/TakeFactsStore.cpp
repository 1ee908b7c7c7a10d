#include "recording/TakeFactsStore.h"

#include "core/SongTuningJson.h"

namespace recording {

namespace {

constexpr const char* kTuning = "tuning";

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
    return {tuning == entry->end() ? midi::SongTuning{} : core::TuningFromJson(*tuning)};
}

bool TakeFactsStore::Set(const std::string& take, const Facts& facts) {
    auto& entry = file_.Document()[take];
    if (!entry.is_object())
        entry = nlohmann::ordered_json::object();
    entry[kTuning] = core::TuningToJson(facts.tuning);
    return file_.Write();
}

bool TakeFactsStore::Remove(const std::string& take) {
    if (file_.Document().erase(take) == 0)
        return true;
    return file_.Write();
}

}  // namespace recording
