/*
 * Turns the user's actions into changes of the selected song, the player, the lyrics and the panel
 * in front. The selection lives in GlobalDataManager as positionSong and itemSelected, and the
 * playing methods read it from there. NextSong and PrevSong go through PlayAtListPosition to
 * PlaytSong, which selects, shows the player panel, plays and loads the lyrics. While music plays,
 * the player calls NotesToPlay, and posCanvas decides whether those events reach the lyrics.
 */
#include "app/controller/GameManager.h"

#include "browse/ListSongManager.h"
#include "browse/RecordListManager.h"
#include "core/LyricsManager.h"
#include "recording/PlayerManager.h"
#include "shell/Api_Ads.h"

namespace {

// The lyric resource is named like the song resource without ".mid".
std::string LyricResourceOf(const std::string& fileMidi) {
    std::string name = fileMidi;
    // Removes the text wherever it stands, not just at the end: "a.mid" becomes "a". After an
    // erase the search goes on from the same spot, since the rest of the name has moved up to it.
    for (std::size_t at = name.find(".mid"); at != std::string::npos; at = name.find(".mid", at)) {
        name.erase(at, 4);
    }
    return name;
}

bool IsTextOrLyric(const midi::MidiEvent& event) {
    return event.command == midi::command::kMeta &&
           (event.metaType == midi::meta::kText || event.metaType == midi::meta::kLyric);
}

}  // namespace

GameManager::GameManager(const platform::ResourceStore& resources, midi::MidiPlayer& player,
                         LyricsManager& lyrics, platform::AppSettings& app)
    : mIDIPlayer(player), lyricsManager(lyrics), resources_(resources), app_(app) {
    app_.KeepScreenOn();
}

// Call once, when ListSongManager's instance exists. The handler keeps a pointer to this
// controller, which must therefore live as long as the player delivers notes; a second call would
// add a second handler.
void GameManager::Start() {
    app_.SetTargetFrameRate(kTargetFrameRate);
    posCanvas = PosCanvas::ListSong;
    ListSongManager::instance->Show();
    mIDIPlayer.AddNotesHandler(
        [this](std::span<const midi::MidiEvent> events) { NotesToPlay(events); });
}

// Keeps a pointer to the given song, not a copy, so the song must stay where it is in memory for
// as long as it is selected.
void GameManager::PlaytSong(ItemSong& itemSong) {
    if (RefusedDuringTake())
        return;
    GlobalDataManager& data = *GlobalDataManager::intance;
    data.positionSong = itemSong.index;
    data.itemSelected = &itemSong;
    // Comes before the music starts, because NotesToPlay drops events until posCanvas is Player.
    ChangeToPlayerScene();
    RaiseVolumeToFull();
    mIDIPlayer.Stop();
    PlaySelected();
    LoadLyricsOfSelected();
    PlayerManager::instance->UpdateTitle();
}

// Leaves the loaded lyrics alone, since the selection does not change.
void GameManager::ReplaySong() {
    if (GlobalDataManager::intance->itemSelected == nullptr)
        return;
    RaiseVolumeToFull();
    mIDIPlayer.Stop();
    PlaySelected();
}

// Stops a running song; otherwise plays the selected one and loads its lyrics again. No position
// is kept here to resume from.
void GameManager::BtnPlayClick() {
    if (RefusedDuringTake())
        return;
    if (GlobalDataManager::intance->itemSelected == nullptr)
        return;
    if (mIDIPlayer.IsPlaying()) {
        mIDIPlayer.Stop();
        return;
    }
    PlaySelected();
    LoadLyricsOfSelected();
}

void GameManager::StopSong() {
    if (RefusedDuringTake())
        return;
    mIDIPlayer.Stop();
}

void GameManager::StopSongOnRecord() {
    mIDIPlayer.Stop();
}

void GameManager::NextSong() {
    if (RefusedDuringTake())
        return;
    const auto& songs = GlobalDataManager::intance->itemSongs;
    if (songs.empty())
        return;
    // positionSong is the 1-based number of the current song, so it is the next one's position.
    auto position = static_cast<std::size_t>(GlobalDataManager::intance->positionSong);
    // Wraps past the end. With 5 songs, number 5 gives position 5, beyond the last index 4, so the
    // first song follows; number 2 gives position 2, the third song.
    if (position >= songs.size())
        position = 0;
    PlayAtListPosition(position);
}

void GameManager::PrevSong() {
    if (RefusedDuringTake())
        return;
    const auto& songs = GlobalDataManager::intance->itemSongs;
    if (songs.empty())
        return;
    // Two less, because the number is 1-based: number 4 gives position 2, the third song. Number 1
    // gives -1, which wraps to the last song. The signed type is what lets the result go below
    // zero.
    const std::int32_t previous = GlobalDataManager::intance->positionSong - 2;
    PlayAtListPosition(previous < 0 ? songs.size() - 1 : static_cast<std::size_t>(previous));
}

bool GameManager::IsPlayerPlaying() const {
    return mIDIPlayer.IsPlaying();
}

void GameManager::ChangeToPlayerScene() {
    if (posCanvas == PosCanvas::Player)
        return;
    posCanvas = PosCanvas::Player;
    ListSongManager::instance->Close();
    PlayerManager::instance->Show();
}

void GameManager::ChangeToPlayerSceneFromPlay() {
    if (posCanvas == PosCanvas::Player)
        return;
    posCanvas = PosCanvas::Player;
    ListSongManager::instance->CloseDown();
    // A running song keeps its lyrics and their place. When nothing plays, the lyrics of the
    // selected song are loaded, with the first song selected if there was none; an empty catalogue
    // leaves the selection null, hence the second check.
    if (!mIDIPlayer.IsPlaying()) {
        GlobalDataManager& data = *GlobalDataManager::intance;
        if (data.itemSelected == nullptr && !data.itemSongs.empty()) {
            data.positionSong = 0;
            data.itemSelected = &data.itemSongs.front();
        }
        if (data.itemSelected != nullptr)
            LoadLyricsOfSelected();
    }
    PlayerManager::instance->ShowUp();
}

void GameManager::ChangeToListScene() {
    if (RefusedDuringTake())
        return;
    if (posCanvas == PosCanvas::ListSong)
        return;
    posCanvas = PosCanvas::ListSong;
    ListSongManager::instance->Show();
    PlayerManager::instance->Close();
}

void GameManager::ChangeToListSceneFromPlayer() {
    if (RefusedDuringTake())
        return;
    if (posCanvas == PosCanvas::ListSong)
        return;
    posCanvas = PosCanvas::ListSong;
    ListSongManager::instance->UpdateListView();
    ListSongManager::instance->ShowUp();
    PlayerManager::instance->CloseDown();
}

// canvasMenu starts as null and is used here unchecked, so the screen design must have set it
// before the menu can open.
void GameManager::ShowMenuCanvas() {
    posCanvas = PosCanvas::MenuPanel;
    canvasMenu->SetTrigger("FadeIn");
}

void GameManager::CloseMenuCanvas() {
    posCanvas = PosCanvas::ListSong;
    canvasMenu->SetTrigger("FadeOut");
}

void GameManager::ShowCanvasTheme() {
    Api_Ads::InterstitialShowad();
    posCanvas = PosCanvas::ThemePanel;
    canvasMenu->SetTrigger("FadeOut");
    canvasTheme->SetTrigger("FadeIn");
}

void GameManager::CloseCanvasTheme() {
    canvasTheme->SetTrigger("FadeOut");
    posCanvas = PosCanvas::ListSong;
}

void GameManager::ShowListRecordCanvas() {
    Api_Ads::InterstitialShowad();
    canvasMenu->SetTrigger("FadeOut");
    RecordListManager::instance->Show();
    ListSongManager::instance->Close();
    RecordListManager::instance->ChangeToListRecord();
}

void GameManager::CloseListRecordCanvas() {
    RecordListManager::instance->Close();
    ListSongManager::instance->UpdateListView();
    ListSongManager::instance->Show();
}

void GameManager::AppClose() {
    app_.Quit();
}

// When a batch holds several text or lyric events, the last one wins: ticks 480 and 960 leave the
// window at 960 plus the offset.
void GameManager::NotesToPlay(std::span<const midi::MidiEvent> events) {
    if (posCanvas != PosCanvas::Player)
        return;
    for (const midi::MidiEvent& event : events) {
        if (IsTextOrLyric(event))
            lyricsManager.timePosition = event.tick + LyricsManager::kLyricTimeOffset;
    }
}

float GameManager::VolumePlayerMidi() const {
    return mIDIPlayer.Volume();
}

void GameManager::VolumePlayerMidi(float volume) {
    mIDIPlayer.SetVolume(volume);
}

// Shows a toast as a side effect, so ask it only in answer to something the user did. Callers ask
// before they change anything, which leaves selection, panel and music untouched on a refusal.
bool GameManager::RefusedDuringTake() const {
    if (!PlayerManager::instance->IsRecord())
        return false;
    Api_Ads::showToast("Recording is running!");
    return true;
}

void GameManager::RaiseVolumeToFull() {
    if (mIDIPlayer.Volume() < 1.0f)
        mIDIPlayer.SetVolume(1.0f);
}

// Needs a selected song; callers check or set itemSelected first. Bytes that could not be had are
// passed on to the player as an empty optional.
void GameManager::PlaySelected() {
    mIDIPlayer.Play(GetBytesFromRes(GlobalDataManager::intance->itemSelected->FileMidi()));
}

void GameManager::LoadLyricsOfSelected() {
    const std::string name = LyricResourceOf(GlobalDataManager::intance->itemSelected->FileMidi());
    // A song without a lyric resource shows the no-lyrics line, not the last song's lyrics.
    const std::optional<std::string> text = resources_.LoadText(name);
    lyricsManager.Init(text ? *text : "");
}

// Takes a zero-based position that must be below the number of songs. The advert comes first, so
// callers check for a running take beforehand. The positionSong set here is short-lived: PlaytSong
// replaces it with the song's own index.
void GameManager::PlayAtListPosition(std::size_t position) {
    Api_Ads::InterstitialShowad();
    GlobalDataManager& data = *GlobalDataManager::intance;
    data.positionSong = static_cast<std::int32_t>(position);
    data.itemSelected = &data.itemSongs[position];
    PlaytSong(*data.itemSelected);
}
