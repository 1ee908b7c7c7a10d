#include "core/GlobalDataManager.h"

#include <chrono>
#include <utility>

namespace core {

GlobalDataManager::GlobalDataManager(const platform::ResourceStore& resources)
    : resources_(resources) {}

GlobalDataManager::~GlobalDataManager() {
    if (poll_ != 0)
        loop_->RemoveUpdate(poll_);
}

void GlobalDataManager::GetListData(const std::function<void()>& onDone) {
    FinishBackgroundLoad();
    if (!HasSongs())
        Install(Read(resources_));
    if (onDone)
        onDone();
}

void GlobalDataManager::GetListDataInBackground(platform::FrameLoop& loop,
                                                std::function<void()> onLoaded) {
    FinishBackgroundLoad();
    if (HasSongs()) {
        if (onLoaded)
            onLoaded();
        return;
    }
    background_ = std::async(std::launch::async, Read, std::cref(resources_));
    onLoaded_ = std::move(onLoaded);
    loop_ = &loop;
    // The loop wants frames until the catalogue is in, so that a resting window still takes it.
    poll_ = loop.AddUpdate(
        [this](double) {
            using namespace std::chrono_literals;
            if (background_.wait_for(0s) == std::future_status::ready)
                FinishBackgroundLoad();
        },
        0, [this] { return background_.valid(); });
}

void GlobalDataManager::SelectFirstSongIfNone() {
    if (selection_.itemSelected() == nullptr && !itemSongs.empty())
        selection_.Select(itemSongs.front(), 0);
}

std::unique_ptr<SongCatalogue> GlobalDataManager::Read(const platform::ResourceStore& resources) {
    std::optional<std::string> text = resources.LoadText("list_data");
    if (!text)
        return SongCatalogue::Unreadable();
    return std::make_unique<SongCatalogue>(std::move(*text));
}

void GlobalDataManager::Install(std::unique_ptr<SongCatalogue> catalogue) {
    // The current song was an entry of the catalogue that goes.
    selection_.Clear();
    catalogue_ = std::move(catalogue);
    itemSongs = catalogue_->Songs();
    initItemSong = true;
}

void GlobalDataManager::FinishBackgroundLoad() {
    if (!background_.valid())
        return;
    loop_->RemoveUpdate(std::exchange(poll_, 0));
    Install(background_.get());
    if (const std::function<void()> onLoaded = std::exchange(onLoaded_, nullptr))
        onLoaded();
}

}  // namespace core
