#include "browse/ListSongManager.h"

#include "browse/SongSearch.h"
#include "platform/ui/Button.h"

using core::AppControl;
using core::GlobalDataManager;
using core::ItemSong;
using shell::AppHost;

namespace browse {

namespace {

// Empty text counts as blank too, since the search for another character finds nothing there.
bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\n\v\f\r") == std::string::npos;
}

}  // namespace

ListSongManager::ListSongManager(platform::FrameLoop& loop, platform::KeyValueStore& preferences,
                                 AppControl& control, GlobalDataManager& data, AppHost& host)
    : loop_(loop), preferences_(preferences), control_(control), data_(data), host_(host) {}

ListSongManager::~ListSongManager() {
    loop_.RemoveUpdate(playerFollower_);
    data_.Selection().Unsubscribe(selectionFollower_);
}

void ListSongManager::Start() {
    Scroll->SetCallbacks([this](platform::ui::ListRow& row, int index) { OnFillItem(index, row); },
                         [this](int index) { return OnHeightItem(index); });
    // Next and Previous change the song while the player panel is in front: the rows are
    // right when the list comes back, whichever way it comes.
    selectionFollower_ = data_.Selection().Subscribe([this] { UpdateListView(); });
    // Beside the player the rows stay on screen: they follow it as it starts, stops, ends or
    // changes the song, wherever that came from.
    playerFollower_ = loop_.AddUpdate([this](double) { FollowPlayer(); });
    ShowCatalogue();
}

std::int32_t ListSongManager::PlayingSong() const {
    return control_.IsPlayerPlaying() ? data_.positionSong() : 0;
}

void ListSongManager::FollowPlayer() {
    if (PlayingSong() != rowsPlaying_)
        UpdateListView();
}

void ListSongManager::ShowCatalogue() {
    const std::string& problem = data_.LoadError();
    catalogueMessage->SetText(problem);
    catalogueMessage->SetActive(!problem.empty());
    if (isSearch && !IsBlank(objEditSearch->Text())) {
        RunSearch(objEditSearch->Text());
        return;
    }
    Scroll->Reset(static_cast<int>(data_.itemSongs.size()));
}

void ListSongManager::CatalogueGrew() {
    const int count = static_cast<int>(data_.itemSongs.size());
    if (isSearch && !IsBlank(objEditSearch->Text())) {
        RunSearch(objEditSearch->Text());
    } else if (count >= Scroll->Count()) {
        Scroll->Grow(count);
        // The entries moved in memory: the rows take theirs again.
        Scroll->RefreshVisible();
    } else {
        Scroll->Reset(count);
    }
}

void ListSongManager::Show() {
    control_.CameInFront(AppControl::PosCanvas::ListSong);
    panel->SetTrigger("In");
    ShowTutorialOnce();
}

void ListSongManager::Close() {
    panel->SetTrigger("Out");
}

void ListSongManager::ShowUp() {
    control_.CameInFront(AppControl::PosCanvas::ListSong);
    panel->SetTrigger("Up");
}

void ListSongManager::CloseDown() {
    panel->SetTrigger("Down");
}

void ListSongManager::UpdateListView() {
    rowsPlaying_ = PlayingSong();
    Scroll->RefreshVisible();
}

void ListSongManager::ClickSearch() {
    if (isSearch) {
        CloseSearch();
    } else {
        OpenSearch();
    }
}

void ListSongManager::SerachSong() {
    const std::string text = objEditSearch->Text();
    if (IsBlank(text))
        return;
    isSearch = true;
    // The query keeps its spaces: they take part in the match.
    RunSearch(text);
}

void ListSongManager::OnFillItem(int index, platform::ui::ListRow& row) {
    const auto& songs = data_.itemSongs;
    const auto position = static_cast<std::size_t>(index);
    ItemSong* entry = nullptr;
    if (isSearch && position < itemSongsSearch.size()) {
        entry = itemSongsSearch[position];
    } else if (position < songs.size()) {
        // Also while the search is open but nothing has been searched yet.
        entry = &songs[position];
    }
    if (entry == nullptr)
        return;

    SongItemOf(row).Init(*entry, songLength ? songLength(*entry) : std::nullopt);
    const bool playing = control_.IsPlayerPlaying() && entry->index == data_.positionSong();
    row.FindAnimator("animPlaying")->SetBool("Play", playing);
    row.FindButton("Play")->SetActive(!playing);
    row.FindButton("Stop")->SetActive(playing);
}

float ListSongManager::OnHeightItem(int) const {
    return kRowHeight;
}

void ListSongManager::RunSearch(const std::string& search) {
    SongSearch::Find(data_.Catalogue(), search, itemSongsSearch);
    Scroll->RecycleAll();
    Scroll->Reset(static_cast<int>(itemSongsSearch.size()));
}

void ListSongManager::OpenSearch() {
    // Cleared before the listener is attached, so emptying the box does not count as typing.
    objEditSearch->SetText("");
    objEditSearch->SetActive(true);
    btnIconSeacrh->SetPicture(iconSearch[1]);
    isSearch = true;
    ListenToSearchBox();
}

void ListSongManager::CloseSearch() {
    objEditSearch->SetActive(false);
    isSearch = false;
    Scroll->RecycleAll();
    Scroll->Reset(static_cast<int>(data_.itemSongs.size()));
    itemSongsSearch.clear();
    btnIconSeacrh->SetPicture(iconSearch[0]);
    // The box keeps its text until the next opening clears it.
    objEditSearch->RemoveTextChangedHandlers();
    listening_ = false;
}

void ListSongManager::ListenToSearchBox() {
    // One listener at a time, so each keystroke searches once.
    if (listening_)
        return;
    objEditSearch->OnTextChanged([this](const std::string&) { SerachSong(); });
    listening_ = true;
}

void ListSongManager::ShowHeldTutorial() {
    if (control_.InFront() == AppControl::PosCanvas::ListSong)
        ShowTutorialOnce();
}

void ListSongManager::ShowTutorialOnce() {
    if (preferences_.GetInt(kTutorialShownKey) != 0)
        return;
    // Not yet counted as shown: it comes at the first chance after its hold.
    if (tutorialHeld && tutorialHeld())
        return;
    // Stored first, so an app closed while the tutorial is on screen does not show it again.
    preferences_.SetInt(kTutorialShownKey, 1);
    tutorial->Show();
}

SongItem& ListSongManager::SongItemOf(platform::ui::ListRow& row) {
    std::unique_ptr<SongItem>& item = songItems_[&row];
    if (!item)
        item = std::make_unique<SongItem>(row, control_, host_, *this);
    return *item;
}

}  // namespace browse
