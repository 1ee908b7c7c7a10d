#include "core/GlobalDataManager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

GlobalDataManager* GlobalDataManager::intance = nullptr;

namespace {

using Fields = std::array<std::string_view, 4>;

bool IsBlank(std::string_view line) {
    return std::all_of(line.begin(), line.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

// The fields of a line that has exactly four; false for any other count.
bool SplitFields(std::string_view line, Fields& fields) {
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < fields.size(); ++i) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos)
            return false;
        fields[i] = line.substr(start, comma - start);
        start = comma + 1;
    }
    fields.back() = line.substr(start);
    return fields.back().find(',') == std::string_view::npos;
}

// By whole-buffer searches, which are much faster than a byte-by-byte count.
std::size_t CountLines(std::string_view text) {
    std::size_t lines = 0;
    for (std::size_t at = text.find('\n'); at != std::string_view::npos;
         at = text.find('\n', at + 1))
        ++lines;
    return lines;
}

std::string MidiPath(std::string_view file) {
    constexpr std::string_view kFolder = "Midis/";
    std::string path;
    path.reserve(kFolder.size() + file.size());
    path.append(kFolder).append(file);
    return path;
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
    if (const auto text = resources_.LoadText("list_data"))
        AddEntries(*text);
    if (onDone)
        onDone();
}

void GlobalDataManager::AddEntries(std::string_view text) {
    // One entry at most per line after the first.
    itemSongs.reserve(CountLines(text));
    std::int32_t counter = 0;
    Fields fields;
    // The first line is the header.
    std::size_t start = text.find('\n');
    while (start != std::string_view::npos) {
        ++start;
        const std::size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end - start);
        start = end;
        if (IsBlank(line) || !SplitFields(line, fields))
            continue;
        itemSongs.push_back(std::make_unique<ItemSong>(
            ItemSong{++counter, std::string(fields[0]), std::string(fields[1]), MidiPath(fields[2]),
                     std::string(fields[3])}));
    }
}
