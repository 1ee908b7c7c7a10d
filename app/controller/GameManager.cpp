#include "app/controller/GameManager.h"

#include "core/LyricsManager.h"
#include "midi/ApplyTuning.h"

using core::GlobalDataManager;
using core::ItemSong;
using core::LyricsManager;
using shell::AppHost;

namespace controller {

namespace {

bool IsTextOrLyric(const midi::MidiEvent& event) {
    return event.command == midi::command::kMeta &&
           (event.metaType == midi::meta::kText || event.metaType == midi::meta::kLyric);
}

}  // namespace

GameManager::GameManager(const platform::ResourceStore& resources, midi::MidiPlayer& player,
                         LyricsManager& lyrics, platform::AppSettings& app, GlobalDataManager& data,
                         core::SongTuningStore& tunings, AppHost& host)
    : mIDIPlayer(player),
      lyricsManager(lyrics),
      resources_(resources),
      app_(app),
      data_(data),
      tunings_(tunings),
      host_(host) {
    app_.KeepScreenOn();
}

void GameManager::Start() {
    app_.SetTargetFrameRate(kTargetFrameRate);
    posCanvas = PosCanvas::ListSong;
    songList->Show();
    mIDIPlayer.AddHeardHandler(
        [this](std::span<const midi::MidiEvent> events) { NotesToPlay(events); });
}

void GameManager::PlaytSong(ItemSong& itemSong) {
    if (RefusedDuringTake())
        return;
    data_.Selection().Select(itemSong, itemSong.index);
    ChangeToPlayerScene();
    RaiseVolumeToFull();
    mIDIPlayer.Stop();
    PlaySelected();
    LoadLyricsOfSelected();
    playerPanel->UpdateTitle();
}

void GameManager::ReplaySong() {
    if (data_.itemSelected() == nullptr)
        return;
    RaiseVolumeToFull();
    mIDIPlayer.Stop();
    PlaySelected();
}

void GameManager::BtnPlayClick() {
    if (RefusedDuringTake())
        return;
    if (data_.itemSelected() == nullptr)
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
    const auto& songs = data_.itemSongs;
    if (songs.empty())
        return;
    // positionSong is the 1-based number of the current song, so it is the next one's position.
    auto position = static_cast<std::size_t>(data_.positionSong());
    if (position >= songs.size())
        position = 0;
    PlayAtListPosition(position);
}

void GameManager::PrevSong() {
    if (RefusedDuringTake())
        return;
    const auto& songs = data_.itemSongs;
    if (songs.empty())
        return;
    const std::int32_t previous = data_.positionSong() - 2;
    PlayAtListPosition(previous < 0 ? songs.size() - 1 : static_cast<std::size_t>(previous));
}

bool GameManager::IsPlayerPlaying() const {
    return mIDIPlayer.IsPlaying();
}

midi::SongTuning GameManager::TuningOf(const ItemSong& song) const {
    return tunings_.Of(song.FileMidi());
}

midi::SongTuning GameManager::Tuning() const {
    const ItemSong* song = data_.itemSelected();
    return song ? TuningOf(*song) : midi::SongTuning{};
}

void GameManager::SetTuning(const midi::SongTuning& tuning) {
    if (RefusedDuringTake())
        return;
    const ItemSong* song = data_.itemSelected();
    if (song == nullptr)
        return;
    tunings_.Set(song->FileMidi(), tuning);
    midi::ApplyTuning(mIDIPlayer, tuning);
    songList->UpdateListView();
}

void GameManager::ChangeToPlayerScene() {
    if (posCanvas == PosCanvas::Player)
        return;
    posCanvas = PosCanvas::Player;
    songList->Close();
    playerPanel->Show();
}

void GameManager::ChangeToPlayerSceneFromPlay() {
    if (posCanvas == PosCanvas::Player)
        return;
    posCanvas = PosCanvas::Player;
    songList->CloseDown();
    if (!mIDIPlayer.IsPlaying()) {
        data_.SelectFirstSongIfNone();
        if (data_.itemSelected() != nullptr)
            LoadLyricsOfSelected();
    }
    playerPanel->ShowUp();
}

void GameManager::ChangeToListScene() {
    if (RefusedDuringTake())
        return;
    if (posCanvas == PosCanvas::ListSong)
        return;
    posCanvas = PosCanvas::ListSong;
    songList->Show();
    playerPanel->Close();
}

void GameManager::ChangeToListSceneFromPlayer() {
    if (RefusedDuringTake())
        return;
    if (posCanvas == PosCanvas::ListSong)
        return;
    posCanvas = PosCanvas::ListSong;
    songList->UpdateListView();
    songList->ShowUp();
    playerPanel->CloseDown();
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
    host_.InterstitialShowad();
    posCanvas = PosCanvas::ThemePanel;
    canvasMenu->SetTrigger("FadeOut");
    canvasTheme->SetTrigger("FadeIn");
}

void GameManager::CloseCanvasTheme() {
    canvasTheme->SetTrigger("FadeOut");
    posCanvas = PosCanvas::ListSong;
}

void GameManager::ShowListRecordCanvas() {
    host_.InterstitialShowad();
    canvasMenu->SetTrigger("FadeOut");
    recordList->Show();
    songList->Close();
    recordList->ChangeToListRecord();
}

void GameManager::CloseListRecordCanvas() {
    recordList->Close();
    songList->UpdateListView();
    songList->Show();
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

bool GameManager::RefusedDuringTake() const {
    if (!playerPanel->IsRecord())
        return false;
    host_.showToast(kRecordingRunning);
    return true;
}

void GameManager::RaiseVolumeToFull() {
    if (mIDIPlayer.Volume() < 1.0f)
        mIDIPlayer.SetVolume(1.0f);
}

void GameManager::PlaySelected() {
    midi::ApplyTuning(mIDIPlayer, Tuning());
    mIDIPlayer.Play(GetBytesFromRes(data_.itemSelected()->FileMidi()));
}

std::string GameManager::LyricResourceOf(const std::string& fileMidi) {
    std::string name = fileMidi;
    for (std::size_t at = name.find(".mid"); at != std::string::npos; at = name.find(".mid", at)) {
        name.erase(at, 4);
    }
    return name;
}

void GameManager::LoadLyricsOfSelected() {
    if (const core::ItemSong* song = data_.itemSelected(); song->IsOwnFile()) {
        lyricsManager.Init(ownWords ? ownWords(song->FileMidi()) : "", LyricsManager::kNoWords);
        return;
    }
    const std::string name = LyricResourceOf(data_.itemSelected()->FileMidi());
    // A song without a lyric resource shows the no-lyrics line, not the last song's lyrics.
    const std::optional<std::string> text = resources_.LoadText(name);
    lyricsManager.Init(text ? *text : "");
}

void GameManager::PlayAtListPosition(std::size_t position) {
    host_.InterstitialShowad();
    PlaytSong(data_.itemSongs[position]);
}

}  // namespace controller
