#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ResourceStore.h"

// Lives for the whole run: the song catalogue and the current song.
class GlobalDataManager {
public:
    // One catalogue entry, shared by reference with the rest of the app.
    struct ItemSong {
        std::int32_t index = 0;  // catalogue number, 1-based
        std::string title;
        std::string artist;
        std::string fileMidi;  // "Midis/" + the song's resource file name
        std::string urlMidi;   // stored, never read
    };

    // The shared instance: the first one created.
    static GlobalDataManager* intance;

    explicit GlobalDataManager(const platform::ResourceStore& resources);
    GlobalDataManager(const GlobalDataManager&) = delete;
    GlobalDataManager& operator=(const GlobalDataManager&) = delete;
    ~GlobalDataManager();

    // Loads the catalogue unless a load has run and found songs; runs `onDone` either way.
    void GetListData(const std::function<void()>& onDone = nullptr);

    // Entries are held by pointer so references to them stay valid as the list grows.
    std::vector<std::unique_ptr<ItemSong>> itemSongs;
    std::int32_t positionSong = 0;
    ItemSong* itemSelected = nullptr;
    bool initItemSong = false;

private:
    void LoadDataList(const std::function<void()>& onDone);
    // Appends an entry for each line of the catalogue text, after its header, that holds four
    // fields.
    void AddEntries(std::string_view text);

    const platform::ResourceStore& resources_;
};
