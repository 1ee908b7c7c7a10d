#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app/controller/GameManager.h"
#include "app/scene/BackKey.h"
#include "app/scene/ElementRegistry.h"
#include "app/scene/MainScreen.h"
#include "app/scene/SceneElement.h"
#include "app/scene/ShortcutKeys.h"
#include "app/scene/SongMelodies.h"
#include "app/scene/ThemePalette.h"
#include "browse/BtnPlayHandler.h"
#include "browse/ExitGamePopUp.h"
#include "browse/ListSongManager.h"
#include "browse/NewScreenManager.h"
#include "browse/OwnSongFolders.h"
#include "browse/QuitGame.h"
#include "browse/RecordListManager.h"
#include "browse/SongFoldersCard.h"
#include "core/GlobalDataManager.h"
#include "core/GuideButton.h"
#include "core/LyricsManager.h"
#include "core/SongTuningStore.h"
#include "core/SongLengths.h"
#include "midi/MidiPlayer.h"
#include "platform/AppSettings.h"
#include "platform/AudioEngine.h"
#include "platform/FileRequests.h"
#include "platform/FrameLoop.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Microphone.h"
#include "platform/ResourceStore.h"
#include "platform/SaveDialog.h"
#include "platform/Tweens.h"
#include "platform/ui/FrameTweens.h"
#include "platform/ui/Slider.h"
#include "recording/LatencyCalibration.h"
#include "recording/ExportPanel.h"
#include "recording/MicrophoneRecorder.h"
#include "recording/PitchLine.h"
#include "recording/PlayerManager.h"
#include "recording/RecordFolder.h"
#include "recording/RecordStopSettingManager.h"
#include "recording/RecordingsStore.h"
#include "recording/TakeFactsStore.h"
#include "recording/TuningControl.h"
#include "shell/AddOnManagerScript.h"
#include "shell/Api_Ads.h"
#include "shell/JavaReceiverAds.h"
#include "shell/RateAndMiniCP.h"
#include "shell/RateUsPopUpScript.h"
#include "shell/SetupNotice.h"
#include "shell/TutorManager.h"
#include "shell/privacypolicy.h"
#include "themes/OptionButton.h"
#include "themes/SaveManager.h"
#include "themes/ThemeBehaviour.h"
#include "themes/ThemeListItem.h"
#include "themes/ThemeManager.h"
#include "themes/ThemeScreen.h"
#include "themes/backgrounds/BackgroundClock.h"
#include "themes/backgrounds/BackgroundRandom.h"
#include "themes/backgrounds/ThemePrefabBehaviour.h"

namespace scene {

// The home scene: creates its components, hands each one its elements, found by name, and
// binds the controls to their operations. The same wiring serves every world that supplies
// elements under the names of Layout().
class HomeScene {
public:
    // What the scene needs of the platform, created by the world it runs in.
    struct Services {
        platform::FrameLoop& loop;
        const platform::ResourceStore& resources;
        platform::KeyValueStore& preferences;
        platform::Log& log;
        platform::AppSettings& app;
        platform::Tweens& tweens;
        midi::MidiPlayer& player;
        // The bridge to the host activity and the receiver of its answers, which outlive the
        // scene.
        shell::Api_Ads& host;
        shell::JavaReceiverAds& receiver;
        // Opens the privacy policy and the store page.
        AddressOpener& addresses;
        std::filesystem::path persistentData;
        // The catalogue is read on a worker thread, so that no frame waits for it, and the song
        // list fills in the frame it arrives; off, it is read at once, so that every run's
        // frames are alike.
        bool catalogueInBackground = true;
        // The singer's microphone.
        platform::Microphone& microphone;
        // Where an exported take goes.
        platform::SaveDialog& saveDialog;
        // The privacy policy page shipped with the app: the consent panel's address, unless the
        // preferences set another under kPrivacyPolicyAddressKey.
        std::filesystem::path privacyPolicyPage = {};
        // The SoundFont and the music folder of exported takes, and whether they are mixed on
        // a worker thread.
        recording::ExportPanel::Settings exports = {};
    };

    // The privacy policy page's file among the app's resources.
    static constexpr const char* kPrivacyPolicyPage = "privacy-policy.html";
    // The text setting of the preferences that replaces the shipped privacy policy page.
    static constexpr const char* kPrivacyPolicyAddressKey = "PrivacyPolicyAddress";

    // Every element the scene looks up, by name.
    static std::vector<SceneElement> Layout();
    // The element of the screens' colour of a theme slot: "Theme/" + the slot id.
    static std::string PaletteElement(const std::string& slot);

    HomeScene(const ElementRegistry& elements, Services services);
    HomeScene(const HomeScene&) = delete;
    HomeScene& operator=(const HomeScene&) = delete;
    ~HomeScene();

    // Starts reading the song catalogue ahead of the scene's start, behind the loading scene,
    // so that the song list has its rows on its first frame; `read` runs once it is in. Only
    // the first call reads.
    void ReadCatalogue(std::function<void()> read);
    // The scene's start: reads the catalogue unless ReadCatalogue did, shows the song list and
    // lays out its rows, starts loading the saved recordings and makes their folder; shows the
    // consent panel until it is accepted, counts the start towards the rating reminder and
    // starts the ad scheduler (the banner after 1 s, the host's rating dialog 1 s later, once a
    // launch); checks that the data folder can be written and shows what could not be set up.
    void Start();
    // Gives the takes and their review the audio output, once it exists; until then a take is
    // refused with a message to the user.
    void AttachSound(platform::AudioEngine& engine);

    core::GlobalDataManager& Data() { return data_; }
    const core::GlobalDataManager& Data() const { return data_; }
    themes::ThemeManager& Themes() { return themes_; }
    const themes::ThemeManager& Themes() const { return themes_; }
    const themes::ThemeScreen& ThemeChooser() const { return chooser_; }
    // The screen controller of the song-list world and the theme chooser.
    const browse::NewScreenManager& Screens() const { return *screens_; }
    core::LyricsManager& Lyrics() { return lyrics_; }
    controller::GameManager& Game() { return game_; }
    const controller::GameManager& Game() const { return game_; }
    browse::ListSongManager& SongList() { return songList_; }
    // The singer's own song folders and their card.
    browse::OwnSongFolders& OwnSongs() { return ownSongs_; }
    const browse::OwnSongFolders& OwnSongs() const { return ownSongs_; }
    // Set by a world that has one: asks the singer for a folder to add (a folder dialog).
    std::function<void()> askForFolder;
    recording::PlayerManager& Player() { return player_; }
    const recording::PlayerManager& Player() const { return player_; }
    recording::TuningControl& Tuning() { return tuning_; }
    const recording::TuningControl& Tuning() const { return tuning_; }
    core::SongLengths& SongLengths() { return songLengths_; }
    recording::RecordStopSettingManager& Review() { return review_; }
    const recording::RecordStopSettingManager& Review() const { return review_; }
    const recording::PitchLine& PitchLine() const { return pitchLine_; }
    recording::MicrophoneRecorder& Recorder() { return recorder_; }
    browse::RecordListManager& RecordList() { return recordList_; }
    recording::ExportPanel& Exports() { return exports_; }
    shell::JavaReceiverAds& Receiver() { return receiver_; }
    recording::RecordingsStore& Recordings() { return recordings_; }
    const recording::RecordFolder& Folder() const { return recordFolder_; }
    // The back key, for whatever on top of the scene did not take it.
    BackKey& Back() { return backKey_; }
    // The desktop's keys, for whatever on top of the scene did not take them.
    ShortcutKeys& Keys() { return keys_; }
    const themes::backgrounds::ThemePrefabBehaviour& Background() const { return background_; }
    const themes::backgrounds::BackgroundRandom& BackgroundSeed() const {
        return backgroundRandom_;
    }
    // Starts the background again from the seed, so that its run repeats.
    void SeedBackground(std::uint32_t seed);
    const themes::backgrounds::BackgroundClock& BackgroundTime() const { return backgroundClock_; }
    // Someone used the app (a tap, a key, the pointer moving): the background moves again.
    void UserActed() { backgroundClock_.UserActed(); }
    // What could not be set up for this run; the world tells it what its sound found.
    shell::SetupNotice& Setup() { return setup_; }

private:
    void WireSongList(const ElementRegistry& elements);
    void WirePlayer(const ElementRegistry& elements);
    void WirePanels(const ElementRegistry& elements);
    void WireLatencyCard(const ElementRegistry& elements);
    void WireReview(const ElementRegistry& elements);
    void WireRecordings(const ElementRegistry& elements);
    void WireThemeChooser(const ElementRegistry& elements, platform::AppSettings& app);
    // The ad scheduler, the consent panel, the rating popup and the exit popup.
    void WireShell(const ElementRegistry& elements, const Services& services);
    // The notice of what could not be set up, also told of every play the SoundFont stops.
    void WireSetupNotice(const ElementRegistry& elements);
    // The menu's song folders, their cards and the scan's strip on the song list.
    void WireOwnSongs(const ElementRegistry& elements);
    // Keeps the panel in front in step with the screen controller's moves.
    void FollowScreens(const std::string& from, const std::string& to);
    // The back key on the chooser: closes the lock panel when it is open, else goes back
    // through the screen controller.
    void BackOnThemeChooser();
    // The back key on what lies over a panel: an export is cancelled, the keys card and the
    // consent panel close, a tutorial moves on; false when nothing lies there.
    bool BackOnOverlay();
    // A popup, a card or a tutorial over the panel in front.
    bool OverlayShown();
    // The tutorial on the panel in front, while it is on screen.
    shell::TutorManager* TutorialInFront();
    // The palette every screen's colours follow, the coloured texts and the menu's options.
    void WireThemeColours(const ElementRegistry& elements, platform::Log& log);
    // The music-volume control shows the player's volume, also when a song start raised it.
    void FollowVolume();
    void CatalogueRead();
    void MakeRecordFolder();
    static void WireTutorial(const ElementRegistry& elements, const std::string& overlay,
                             shell::TutorManager& tutorial);

    core::GlobalDataManager data_;
    platform::FileRequests files_;
    recording::RecordFolder recordFolder_;
    recording::RecordingsStore recordings_;
    recording::TakeFactsStore takeFacts_;
    core::SongTuningStore tunings_;
    themes::SaveManager saves_;
    themes::ThemeManager themes_;
    themes::ThemeScreen chooser_;
    MainScreen mainScreen_;
    // Made once the chooser has its elements.
    std::unique_ptr<browse::NewScreenManager> screens_;
    std::vector<std::unique_ptr<themes::ThemeListItem>> themeRows_;
    std::vector<std::unique_ptr<themes::OptionButton>> optionButtons_;
    std::unique_ptr<ThemePalette> palette_;
    std::vector<std::unique_ptr<themes::ThemeBehaviour>> themeBehaviours_;
    core::LyricsManager lyrics_;
    controller::GameManager game_;
    shell::TutorManager songListTutorial_;
    shell::TutorManager playerTutorial_;
    browse::ListSongManager songList_;
    browse::OwnSongFolders ownSongs_;
    browse::SongFoldersCard foldersCard_;
    recording::MicrophoneRecorder recorder_;
    recording::RecordStopSettingManager review_;
    recording::LatencyCalibration calibration_;
    SongMelodies melodies_;
    recording::PitchLine pitchLine_;
    recording::PlayerManager player_;
    core::SongLengths songLengths_;
    recording::TuningControl tuning_;
    browse::RecordListManager recordList_;
    recording::ExportPanel exports_;
    shell::privacypolicy consent_;
    shell::AddOnManagerScript adScheduler_;
    shell::RateUsPopUpScript rating_;
    shell::RateAndMiniCP rateCounter_;
    browse::QuitGame doublePress_;
    browse::ExitGamePopUp exitPopup_;
    BackKey backKey_;
    ShortcutKeys keys_;
    browse::BtnPlayHandler songListPlayButton_;
    browse::BtnPlayHandler playerPlayButton_;
    shell::SetupNotice setup_;
    const std::filesystem::path persistentData_;
    shell::JavaReceiverAds& receiver_;
    platform::FrameLoop& loop_;
    platform::Log& log_;
    midi::MidiPlayer& midiPlayer_;
    const bool catalogueInBackground_;
    bool catalogueAsked_ = false;
    bool started_ = false;
    std::function<void()> catalogueRead_;
    themes::backgrounds::BackgroundRandom backgroundRandom_;
    themes::backgrounds::BackgroundClock backgroundClock_;
    platform::ui::FrameTweens backgroundTweens_;
    themes::backgrounds::ThemePrefabBehaviour background_;
    platform::ui::Slider* volume_ = nullptr;
    std::unique_ptr<core::GuideButton> guide_;
    platform::ui::Element* keysCard_ = nullptr;
    platform::ui::Element* latencyCard_ = nullptr;
    platform::ui::Element* unreadableCard_ = nullptr;
    platform::ui::Element* exitPopupElement_ = nullptr;
    platform::UpdateHandle volumeFollower_ = 0;
};

}  // namespace scene
