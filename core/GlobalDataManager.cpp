/*
 * Keeps the catalogue, the singer's own songs behind it and the current song in step. A catalogue
 * is read on the calling thread or on a worker that a frame callback polls; both ways end in
 * Install, which stays off the worker. The lines of the own songs outlive a catalogue and are
 * added to each new one. Every change of the entries renews the itemSongs view, and the selection
 * is cleared or taken again.
 */
#include "core/GlobalDataManager.h"

#include <chrono>
#include <utility>

namespace core {

GlobalDataManager::GlobalDataManager(const platform::ResourceStore& resources)
    : resources_(resources) {}

GlobalDataManager::~GlobalDataManager() {
    // The callback captures this, so it has to leave the loop first; the loop must therefore
    // outlive a pending load.
    if (poll_ != 0)
        loop_->RemoveUpdate(poll_);
}

void GlobalDataManager::GetListData(const std::function<void()>& onDone) {
    // A pending load is taken first, so its onLoaded runs before onDone, and the songs it brings
    // spare a second read.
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
    // std::async copies its arguments; std::cref hands the worker the store itself, which must
    // outlive the read.
    background_ = std::async(std::launch::async, Read, std::cref(resources_));
    onLoaded_ = std::move(onLoaded);
    loop_ = &loop;
    // The loop wants frames until the catalogue is in, so that a resting window still takes it.
    poll_ = loop.AddUpdate(
        [this](double) {
            using namespace std::chrono_literals;
            // A wait of zero only asks for the state, so an unfinished read does not hold up the
            // frame.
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
    for (const std::string& line : ownLines_)
        catalogue_->AddOwnSong(line);
    itemSongs = catalogue_->Songs();
    initItemSong = true;
}

namespace {

// A title or artist holds no line feed: it ends its field.
std::string OneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    return line;
}

}  // namespace

std::string GlobalDataManager::LineOf(const OwnSong& song) {
    std::string line;
    line.append(OneLine(song.title)).append(1, '\n').append(OneLine(song.artist)).append(1, '\n');
    line.append(song.path).append(1, '\n');
    return line;
}

void GlobalDataManager::AddOwnLine(const OwnSong& song) {
    // A deque that grows at its end leaves its elements in place, so entries made from earlier
    // lines still point at valid text.
    catalogue_->AddOwnSong(ownLines_.emplace_back(LineOf(song)));
}

void GlobalDataManager::AddOwnSongs(std::span<const OwnSong> songs) {
    // What identifies the current song is copied now, because the entry may have moved once songs
    // are added; later the pointer is only tested for null.
    const ItemSong* selected = selection_.itemSelected();
    const bool wasOwn = selected != nullptr && selected->IsOwnFile();
    const std::string file = selected != nullptr ? selected->FileMidi() : std::string();
    const std::int32_t index = selected != nullptr ? selected->index : 0;
    for (const OwnSong& song : songs)
        AddOwnLine(song);
    itemSongs = catalogue_->Songs();
    if (selected != nullptr)
        Reselect(wasOwn, file, index, selection_.positionSong());
}

void GlobalDataManager::ReplaceOwnSongs(std::span<const OwnSong> songs) {
    const ItemSong* selected = selection_.itemSelected();
    const bool wasOwn = selected != nullptr && selected->IsOwnFile();
    const std::string file = selected != nullptr ? selected->FileMidi() : std::string();
    const std::int32_t index = selected != nullptr ? selected->index : 0;
    // The songs that stay as they were keep their entries: a scan that ends on the list it
    // built costs no rebuild.
    std::size_t same = 0;
    // Counts the unchanged lines at the front. With A, B, C held and A, C given it stops at 1: B
    // and C go, and C is added anew.
    while (same < songs.size() && same < ownLines_.size() && ownLines_[same] == LineOf(songs[same]))
        ++same;
    // The entries go before the lines they point into.
    catalogue_->RemoveOwnSongs(same);
    ownLines_.erase(ownLines_.begin() + static_cast<std::ptrdiff_t>(same), ownLines_.end());
    for (const OwnSong& song : songs.subspan(same))
        AddOwnLine(song);
    itemSongs = catalogue_->Songs();
    if (selected != nullptr)
        Reselect(wasOwn, file, index, selection_.positionSong());
}

void GlobalDataManager::Reselect(bool wasOwn, const std::string& file, std::int32_t index,
                                 std::int32_t position) {
    ItemSong* found = nullptr;
    if (!wasOwn) {
        // Numbers start at 1 and the shipped songs come first, so number 3 is itemSongs[2] however
        // many own songs follow.
        found = &itemSongs[static_cast<std::size_t>(index - 1)];
    } else {
        // An own song's number may have changed, so its path finds it; with duplicates the first
        // match wins.
        for (std::size_t at = catalogue_->ShippedSize(); at < itemSongs.size(); ++at) {
            if (itemSongs[at].FileMidi() == file) {
                found = &itemSongs[at];
                break;
            }
        }
    }
    if (found == nullptr) {
        selection_.Clear();
        return;
    }
    // A number that was the current song's follows it to its new place.
    selection_.Select(*found, position == index ? found->index : position);
}

void GlobalDataManager::FinishBackgroundLoad() {
    if (!background_.valid())
        return;
    // Setting poll_ to 0 keeps the destructor from removing the callback again.
    loop_->RemoveUpdate(std::exchange(poll_, 0));
    Install(background_.get());
    // Moved out before it runs, with the future already spent by get(), so the callback may itself
    // ask for another load.
    if (const std::function<void()> onLoaded = std::exchange(onLoaded_, nullptr))
        onLoaded();
}

}  // namespace core
