#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <string_view>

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

    // A song of the singer's own as it joins the catalogue.
    struct OwnSong {
        std::string_view title;
        std::string_view artist;
        std::string_view path;  // absolute
    };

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

    // Adds songs of the singer's own after the catalogue's, numbered on from its last; they stay
    // when the catalogue is loaded again. The current song stays the current one.
    void AddOwnSongs(std::span<const OwnSong> songs);
    // Replaces the singer's own songs; a current song that is not among them is current no more.
    void ReplaceOwnSongs(std::span<const OwnSong> songs);

    // The current song, an entry of the catalogue.
    SongSelection& Selection() { return selection_; }
    const SongSelection& Selection() const { return selection_; }
    ItemSong* itemSelected() const { return selection_.itemSelected(); }
    std::int32_t positionSong() const { return selection_.positionSong(); }
    // Where no song has been chosen yet, takes the first entry as the current one, with the
    // number 0; with an empty catalogue there stays none.
    void SelectFirstSongIfNone();

private:
    // Songs of the catalogue's own, not only the singer's.
    bool HasSongs() const { return initItemSong && catalogue_->ShippedSize() != 0; }
    static std::unique_ptr<SongCatalogue> Read(const platform::ResourceStore& resources);
    void Install(std::unique_ptr<SongCatalogue> catalogue);
    // The entry's line: title, artist and path, each ended by a line feed.
    static std::string LineOf(const OwnSong& song);
    void AddOwnLine(const OwnSong& song);
    // Takes the current song again after the entries moved: a song of the singer's own by its
    // file, another by its number.
    void Reselect(bool wasOwn, const std::string& file, std::int32_t index, std::int32_t position);
    // Takes the background load's catalogue, waiting for it if need be; nothing when none runs.
    void FinishBackgroundLoad();

    const platform::ResourceStore& resources_;
    std::unique_ptr<SongCatalogue> catalogue_ = std::make_unique<SongCatalogue>();
    SongSelection selection_;
    // The lines the singer's own entries point into.
    std::deque<std::string> ownLines_;
    std::future<std::unique_ptr<SongCatalogue>> background_;
    std::function<void()> onLoaded_;
    platform::FrameLoop* loop_ = nullptr;
    platform::UpdateHandle poll_ = 0;
};

}  // namespace core
