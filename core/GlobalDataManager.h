#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <span>
#include <string>

#include "core/ItemSong.h"
#include "core/SongCatalogue.h"
#include "core/SongSelection.h"
#include "platform/FrameLoop.h"
#include "platform/ResourceStore.h"

namespace core {

// Lives for the whole run: the song catalogue and the current song. It is handed to the
// components that list, play or show the songs when the scene is made.
class GlobalDataManager {
public:
    using ItemSong = core::ItemSong;

    explicit GlobalDataManager(const platform::ResourceStore& resources);
    GlobalDataManager(const GlobalDataManager&) = delete;
    GlobalDataManager& operator=(const GlobalDataManager&) = delete;
    // Waits for a load still running.
    ~GlobalDataManager();

    // Loads the catalogue unless a load has run and found songs; runs `onDone` either way. A
    // load running in the background is waited for and taken.
    void GetListData(const std::function<void()>& onDone = nullptr);
    // The same, but reads and parses the catalogue on a worker thread, so that the frames go
    // on meanwhile: the catalogue is taken, and `onLoaded` runs, in the first frame of `loop`
    // after it is in. The resource store is read from the worker thread.
    void GetListDataInBackground(platform::FrameLoop& loop, std::function<void()> onLoaded);

    SongCatalogue& Catalogue() { return *catalogue_; }
    // Why the catalogue could not be loaded, or nothing.
    const std::string& LoadError() const { return catalogue_->Error(); }

    // The catalogue's entries; they stay in place until the next load.
    std::span<ItemSong> itemSongs;
    bool initItemSong = false;

    // The current song, an entry of the catalogue.
    SongSelection& Selection() { return selection_; }
    const SongSelection& Selection() const { return selection_; }
    ItemSong* itemSelected() const { return selection_.itemSelected(); }
    std::int32_t positionSong() const { return selection_.positionSong(); }
    // Where no song has been chosen yet, takes the first entry as the current one, with the
    // number 0; with an empty catalogue there stays none.
    void SelectFirstSongIfNone();

private:
    bool HasSongs() const { return initItemSong && !itemSongs.empty(); }
    static std::unique_ptr<SongCatalogue> Read(const platform::ResourceStore& resources);
    void Install(std::unique_ptr<SongCatalogue> catalogue);
    // Takes the background load's catalogue, waiting for it if need be; nothing when none runs.
    void FinishBackgroundLoad();

    const platform::ResourceStore& resources_;
    std::unique_ptr<SongCatalogue> catalogue_ = std::make_unique<SongCatalogue>();
    SongSelection selection_;
    std::future<std::unique_ptr<SongCatalogue>> background_;
    std::function<void()> onLoaded_;
    platform::FrameLoop* loop_ = nullptr;
    platform::UpdateHandle poll_ = 0;
};

}  // namespace core
