#include "core/GlobalDataManager.h"

#include <chrono>
#include <utility>

GlobalDataManager* GlobalDataManager::intance = nullptr;

GlobalDataManager::GlobalDataManager(const platform::ResourceStore& resources)
    : resources_(resources) {
    if (intance == nullptr)
        intance = this;
}

GlobalDataManager::~GlobalDataManager() {
    if (poll_ != 0)
        loop_->RemoveUpdate(poll_);
    if (intance == this)
        intance = nullptr;
}

void GlobalDataManager::GetListData(const std::function<void()>& onDone) {
    GlobalDataManager& shared = Shared();
    shared.FinishBackgroundLoad();
    if (!shared.HasSongs())
        shared.Install(Read(shared.resources_));
    if (onDone)
        onDone();
}

void GlobalDataManager::GetListDataInBackground(platform::FrameLoop& loop,
                                                std::function<void()> onLoaded) {
    GlobalDataManager& shared = Shared();
    shared.FinishBackgroundLoad();
    if (shared.HasSongs()) {
        if (onLoaded)
            onLoaded();
        return;
    }
    shared.background_ = std::async(std::launch::async, Read, std::cref(shared.resources_));
    shared.onLoaded_ = std::move(onLoaded);
    shared.loop_ = &loop;
    // The loop wants frames until the catalogue is in, so that a resting window still takes it.
    shared.poll_ = loop.AddUpdate(
        [&shared](double) {
            using namespace std::chrono_literals;
            if (shared.background_.wait_for(0s) == std::future_status::ready)
                shared.FinishBackgroundLoad();
        },
        0, [&shared] { return shared.background_.valid(); });
}

std::unique_ptr<SongCatalogue> GlobalDataManager::Read(const platform::ResourceStore& resources) {
    std::optional<std::string> text = resources.LoadText("list_data");
    if (!text)
        return SongCatalogue::Unreadable();
    return std::make_unique<SongCatalogue>(std::move(*text));
}

void GlobalDataManager::Install(std::unique_ptr<SongCatalogue> catalogue) {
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
