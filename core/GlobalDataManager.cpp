#include "core/GlobalDataManager.h"

#include <algorithm>
#include <cctype>

GlobalDataManager* GlobalDataManager::intance = nullptr;

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

bool IsBlank(const std::string& line) {
    return std::all_of(line.begin(), line.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

GlobalDataManager::GlobalDataManager(const platform::ResourceStore& resources)
    : resources_(resources) {
    if (intance == nullptr)
        intance = this;
}

GlobalDataManager::~GlobalDataManager() {
    if (intance == this)
        intance = nullptr;
}

void GlobalDataManager::GetListData(const std::function<void()>& onDone) {
    GlobalDataManager& shared = intance ? *intance : *this;
    if (shared.initItemSong && !shared.itemSongs.empty()) {
        if (onDone)
            onDone();
        return;
    }
    shared.LoadDataList(onDone);
}

void GlobalDataManager::LoadDataList(const std::function<void()>& onDone) {
    initItemSong = true;
    itemSongs.clear();
    if (auto text = resources_.LoadText("list_data")) {
        const std::vector<std::string> lines = Split(*text, '\n');
        text.reset();
        std::int32_t counter = 0;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            if (IsBlank(lines[i]))
                continue;
            std::vector<std::string> fields = Split(lines[i], ',');
            if (fields.size() != 4)
                continue;
            itemSongs.push_back(std::make_unique<ItemSong>(
                ItemSong{++counter, fields[0], fields[1], "Midis/" + fields[2], fields[3]}));
        }
    }
    if (onDone)
        onDone();
}
