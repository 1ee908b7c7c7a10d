/*
 * Joins the parts of the karaoke scene into one object: it declares the named elements a world
 * must supply, looks them up in an ElementRegistry and connects them to the song list, player,
 * review, recordings, export, theme and popup members. The constructor builds the members and runs
 * the Wire methods, which turn presses into calls and link members through callbacks. Start then
 * sets the wired parts going, and AttachSound hands over an audio engine. Most traffic runs
 * through game_, while the back key and the shortcuts ask the scene which overlay is in front. The
 * names in Layout and in the lookups must agree, because a missing or mistyped element throws.
 */
#include "app/scene/HomeScene.h"

#include <utility>

#include "platform/storage/MakeFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteCanvas.h"
#include "recording/TakeRecovery.h"
#include "themes/ThemeColorBehaviour.h"
#include "themes/ThemeColorButton.h"
#include "themes/ThemeColorText.h"
#include "themes/ThemeDesign.h"
#include "themes/backgrounds/BackgroundTemplates.h"

using browse::NewScreenManager;
using controller::GameManager;
using recording::ItemRecord;
using recording::TakeRecovery;
using shell::TutorManager;
using themes::OptionButton;
using themes::ThemeColorButton;
using themes::ThemeColorText;
using themes::ThemeDesign;
using themes::ThemeListItem;
using themes::ThemeManager;
using themes::ThemeScreen;
using themes::backgrounds::BackgroundTemplates;

namespace scene {

namespace {

namespace ui = platform::ui;

// Each of these is both the name of an overlay element and the prefix of its parts. Layout and
// WireTutorial build their names from the same constant, so the spelling must match the one the
// world's elements carry.
const std::string kSongListTutorial = "ListSong/SceneTutorrial";
const std::string kPlayerTutorial = "Player/SceneTutorrialPlayer";
// The row's index follows directly, without a slash: row 0 is "Theme/Scroll/row0" and its picture
// "Theme/Scroll/row0/Picture".
const std::string kThemeRows = "Theme/Scroll/row";

// The chooser's rows, one per theme of the design.
std::size_t ThemeRowCount() {
    // Layout and WireThemeChooser both count up to this number, so a row that is wired has also
    // been declared.
    return ThemeManager::NamedThemes().size();
}

// WireThemeChooser looks up these same six names to fill ThemeListItem::Elements. A part renamed
// here must be renamed there too, or the lookup throws while the scene is being built.
std::vector<SceneElement> ThemeRowElements(const std::string& row) {
    return {{row, ElementKind::Button},
            {row + "/Picture", ElementKind::Image},
            {row + "/Name", ElementKind::Label},
            {row + "/Border", ElementKind::Image},
            {row + "/Lock", ElementKind::Element},
            {row + "/Coins", ElementKind::Label}};
}

// The menu's options, each with its label "NAME/Text".
const std::vector<std::string> kMenuOptions = {"Menu/Themes",  "Menu/Recordings", "Menu/AddFolder",
                                               "Menu/Folders", "Menu/Keys",       "Menu/SingAlong",
                                               "Menu/Latency", "Menu/Rate",       "Menu/Quit"};
// The labels whose colour is the theme's, by slot.
const std::vector<std::pair<std::string, std::string>> kThemedTexts = {
    {"Player/Title", ThemeDesign::kText},
    {"Player/Artist", ThemeDesign::kTextSecondary},
    {"RecordStop/Title", ThemeDesign::kText},
};

// WireTutorial takes the overlay, the two pops and their buttons from this set. The two Text
// labels are declared for the world but are not looked up in the wiring.
std::vector<SceneElement> TutorialElements(const std::string& overlay) {
    // The hints' words come with the screen design.
    return {{overlay, ElementKind::Image},
            {overlay + "/Pop1", ElementKind::Element},
            {overlay + "/Pop1/Text", ElementKind::Label},
            {overlay + "/Pop1/Next", ElementKind::Button},
            {overlay + "/Pop2", ElementKind::Element},
            {overlay + "/Pop2/Text", ElementKind::Label},
            {overlay + "/Pop2/Close", ElementKind::Button}};
}

// The lookup comes first, so a name that is absent or is not a Button throws std::out_of_range
// during construction instead of leaving a dead button.
void OnClick(const ElementRegistry& elements, const std::string& name, std::function<void()> run) {
    elements.Get<ui::Button>(name).OnClick(std::move(run));
}

// The address of the consent panel's policy button: the setting, else (also for an empty
// one) the shipped page.
std::string PrivacyPolicyAddress(const platform::KeyValueStore& preferences,
                                 const std::filesystem::path& shippedPage) {
    std::string address = preferences.GetText(HomeScene::kPrivacyPolicyAddressKey, "");
    if (!address.empty())
        return address;
    std::error_code ignored;
    return "file://" + std::filesystem::absolute(shippedPage, ignored).string();
}

}  // namespace

// Returns the names and kinds the wiring relies on: a fixed table first, then the parts whose
// names are generated. An element looked up in the constructor or a Wire method needs an entry
// here, of a kind that offers the interface asked for. Entries inside a ListView's braces are the
// parts of its rows and carry names relative to the row.
std::vector<SceneElement> HomeScene::Layout() {
    std::vector<SceneElement> layout = {
        {"Background", ElementKind::Background},
        {"ListSong", ElementKind::Panel},
        {"ListSong/Scroll",
         ElementKind::ListView,
         {{"Title", ElementKind::Label},
          {"Artist", ElementKind::Label},
          {"Number", ElementKind::Label},
          {"Tuning", ElementKind::Label},
          {"animPlaying", ElementKind::Animated},
          {"Play", ElementKind::Button},
          {"Stop", ElementKind::Button},
          {"Length", ElementKind::Label}}},
        {"ListSong/Search", ElementKind::Button},
        {"ListSong/SearchBox", ElementKind::TextInput},
        {"ListSong/CatalogueMessage", ElementKind::Label},
        {"ListSong/Menu", ElementKind::Button},
        {"ListSong/NowPlaying", ElementKind::Button},
        {"ListSong/NowPlaying/Play", ElementKind::Button},
        {"ListSong/NowPlaying/Disc", ElementKind::Animated},
        {"ListSong/NowPlaying/Equalizer", ElementKind::Animated},
        {"Player", ElementKind::Panel},
        {"Player/Title", ElementKind::Label},
        {"Player/Artist", ElementKind::Label},
        {"Player/Lyrics", ElementKind::Label},
        {"Player/Play", ElementKind::Button},
        {"Player/Disc", ElementKind::Animated},
        {"Player/Equalizer", ElementKind::Animated},
        {"Player/Next", ElementKind::Button},
        {"Player/Previous", ElementKind::Button},
        {"Player/Back", ElementKind::Button},
        {"Player/Down", ElementKind::Button},
        {"Player/Record", ElementKind::Button},
        {"Player/Volume", ElementKind::Slider},
        {"Player/Guide", ElementKind::Button},
        {"Player/Guide/Text", ElementKind::Label},
        {"Player/Key", ElementKind::Label},
        {"Player/KeyDown", ElementKind::Button},
        {"Player/KeyUp", ElementKind::Button},
        {"Player/Tempo", ElementKind::Label},
        {"Player/TempoDown", ElementKind::Button},
        {"Player/TempoUp", ElementKind::Button},
        {"Player/TuningReset", ElementKind::Button},
        {"Player/TimeLeft", ElementKind::Label},
        {"RecordStop", ElementKind::Panel},
        {"RecordStop/Title", ElementKind::Label},
        {"Player/PitchLine", ElementKind::Label},
        {"RecordStop/Score", ElementKind::Label},
        {"RecordStop/ScoreLines", ElementKind::Label},
        {"RecordStop/VolVocal", ElementKind::Slider},
        {"RecordStop/VolMusic", ElementKind::Slider},
        {"RecordStop/Correction", ElementKind::Slider},
        {"RecordStop/Save", ElementKind::Button},
        {"RecordStop/Close", ElementKind::Button},
        {"RecordStop/Reset", ElementKind::Button},
        {"RecordStop/Replay", ElementKind::Button},
        {"RecordStop/Export", ElementKind::Button},
        {"RecordStop/Question", ElementKind::Element},
        {"RecordStop/Question/Discard", ElementKind::Button},
        {"RecordStop/Question/Keep", ElementKind::Button},
        {"Player/Header", ElementKind::Label},
        {"Player/RecordTime", ElementKind::Label},
        {"ListRecord", ElementKind::Panel},
        {"ListRecord/Scroll",
         ElementKind::ListView,
         {{"Title", ElementKind::Label},
          {"Artist", ElementKind::Label},
          {"Number", ElementKind::Label},
          {"Date", ElementKind::Label},
          {"Score", ElementKind::Label},
          {"animPlaying", ElementKind::Animated},
          {"Play", ElementKind::Button},
          {"Stop", ElementKind::Button},
          {"Delete", ElementKind::Button},
          {"Setting", ElementKind::Button},
          {"Export", ElementKind::Button},
          {"delete_panel", ElementKind::Element},
          {"delete_panel/Yes", ElementKind::Button},
          {"delete_panel/Cancel", ElementKind::Button}}},
        {"ListRecord/Close", ElementKind::Button},
        {"Export", ElementKind::Element},
        {"Export/File", ElementKind::Label},
        {"Export/Progress", ElementKind::Image},
        {"Export/Cancel", ElementKind::Button},
        {"Menu", ElementKind::Panel},
        {"Menu/Close", ElementKind::Button},
        {"Menu/Recordings", ElementKind::Button},
        {"Menu/Themes", ElementKind::Button},
        {"Menu/Keys", ElementKind::Button},
        {"Menu/KeysCard", ElementKind::Element},
        {"Menu/KeysCard/Close", ElementKind::Button},
        {"Menu/Latency", ElementKind::Button},
        {"Menu/SingAlong", ElementKind::Button},
        {"Menu/LatencyCard", ElementKind::Element},
        {"Menu/LatencyCard/Status", ElementKind::Label},
        {"Menu/LatencyCard/Measure", ElementKind::Button},
        {"Menu/LatencyCard/Reset", ElementKind::Button},
        {"Menu/LatencyCard/Close", ElementKind::Button},
        {"Menu/AddFolder", ElementKind::Button},
        {"Menu/Folders", ElementKind::Button},
        {"Menu/FoldersCard", ElementKind::Element},
        {"Menu/FoldersCard/Close", ElementKind::Button},
        {"Menu/FoldersCard/Add", ElementKind::Button},
        {"Menu/FoldersCard/Note", ElementKind::Label},
        {"Menu/FoldersCard/List",
         ElementKind::ListView,
         {{"Path", ElementKind::Label},
          {"Songs", ElementKind::Label},
          {"Unreadable", ElementKind::Label},
          {"ShowUnreadable", ElementKind::Button},
          {"Remove", ElementKind::Button}}},
        {"Menu/UnreadableCard", ElementKind::Element},
        {"Menu/UnreadableCard/Close", ElementKind::Button},
        {"Menu/UnreadableCard/Title", ElementKind::Label},
        {"Menu/UnreadableCard/List",
         ElementKind::ListView,
         {{"Path", ElementKind::Label}, {"Reason", ElementKind::Label}}},
        {"ListSong/Scan", ElementKind::Element},
        {"ListSong/Scan/Text", ElementKind::Label},
        {"ListSong/Scan/Bar", ElementKind::Image},
        {"Menu/Rate", ElementKind::Button},
        {"Menu/Quit", ElementKind::Button},
        {"Theme", ElementKind::Panel},
        {"Theme/Close", ElementKind::Button},
        {"Theme/FreeChanges", ElementKind::Label},
        {"Theme/Scroll", ElementKind::Slider},
        {"Theme/Lock", ElementKind::Panel},
        {"Theme/Lock/Watch", ElementKind::Button},
        {"Theme/Lock/Close", ElementKind::Button},
        {"SetupNotice", ElementKind::Element},
        {"SetupNotice/Text", ElementKind::Label},
        {"SetupNotice/Close", ElementKind::Button},
        {"Consent", ElementKind::Element},
        {"Consent/Policy", ElementKind::Button},
        {"Consent/Accept", ElementKind::Button},
        {"RatePopup", ElementKind::Element},
        {"RatePopup/Rate", ElementKind::Button},
        {"RatePopup/Close", ElementKind::Button},
        {"ExitPopup", ElementKind::Element},
        {"ExitPopup/Exit", ElementKind::Button},
        {"ExitPopup/Cancel", ElementKind::Button},
    };
    // The theme rows depend on the number of named themes, so a theme added to the design gets its
    // six elements without a change to the table above.
    for (std::size_t i = 0; i < ThemeRowCount(); ++i) {
        for (SceneElement& element : ThemeRowElements(kThemeRows + std::to_string(i)))
            layout.push_back(std::move(element));
    }
    // Both tutorials have the same parts, so their elements differ just in the prefix.
    for (const std::string& overlay : {kSongListTutorial, kPlayerTutorial}) {
        for (SceneElement& element : TutorialElements(overlay))
            layout.push_back(std::move(element));
    }
    // The option buttons themselves are already in the table, so just their labels are added here.
    // An option added to kMenuOptions therefore also needs its own Button entry above, because
    // WireThemeColours looks up both.
    for (const std::string& option : kMenuOptions)
        layout.push_back({option + "/Text", ElementKind::Label});
    // The palette names its own elements, and ThemePalette looks after them once WireThemeColours
    // has created it.
    for (SceneElement& element : ThemePalette::Layout())
        layout.push_back(std::move(element));
    return layout;
}

// Passes the question on to ThemePalette, so the rule that turns a slot into an element name stays
// in one place.
std::string HomeScene::PaletteElement(const std::string& slot) {
    return ThemePalette::Element(slot);
}

// Many members receive references to other members, and C++ constructs them in the order the class
// declares them, whatever the order written here. Moving a declaration can therefore hand a
// constructor something not yet built. Player/Lyrics, ExitPopup and Background are looked up
// already in this list, so a registry without them throws before any wiring runs.
HomeScene::HomeScene(const ElementRegistry& elements, Services services)
    : data_(services.resources),
      files_(services.loop),
      recordFolder_(services.persistentData, services.log),
      recordings_(services.persistentData, files_, services.loop, services.log),
      takeFacts_(services.persistentData, services.log),
      tunings_(services.persistentData, services.log),
      saves_(services.persistentData, services.log),
      themes_(saves_),
      chooser_(themes_, saves_, services.preferences, services.host, services.receiver),
      lyrics_(
          services.loop, services.resources, [this] { return themes_.LyricHighlightColor(); },
          elements.Get<ui::Label>("Player/Lyrics")),
      game_(services.resources, services.player, lyrics_, services.app, data_, tunings_,
            services.host),
      songListTutorial_(services.tweens),
      playerTutorial_(services.tweens),
      songList_(services.loop, services.preferences, game_, data_, services.host),
      ownSongs_(services.loop, data_, services.persistentData, services.log),
      foldersCard_(ownSongs_),
      recorder_(services.microphone, recordFolder_, services.loop, services.preferences,
                services.log),
      review_(recorder_, recordings_, takeFacts_, recordFolder_, files_, services.loop,
              services.player, game_, services.log, data_.Selection(), services.host),
      calibration_(services.loop, services.microphone, services.preferences, services.log),
      melodies_(game_, services.resources),
      pitchLine_(services.loop, recorder_, services.preferences),
      player_(services.preferences, services.log, game_, services.loop, recorder_, review_, data_,
              services.host),
      songLengths_(services.resources),
      tuning_(
          services.player, player_, services.host, services.loop,
          [this]() -> std::optional<double> {
              // The selected song is looked up when the length is asked for, so the answer follows
              // the selection. With no song selected there is no length, and the result is
              // nullopt.
              const core::ItemSong* song = data_.itemSelected();
              return song ? songLengths_.Of(song->FileMidi()) : std::nullopt;
          },
          [this](const midi::SongTuning& tuning) { game_.SetTuning(tuning); }),
      recordList_(services.loop, files_, recordFolder_, recordings_, takeFacts_, services.player,
                  game_, services.log, player_, services.host),
      exports_(services.loop, files_, recordFolder_, game_, services.log, services.host,
               services.saveDialog, services.exports),
      consent_(services.preferences, services.addresses),
      adScheduler_(services.loop, services.preferences, services.host, services.receiver),
      rating_(services.preferences, services.addresses, services.log,
              services.host.ApplicationIdentifier()),
      rateCounter_(services.loop, services.preferences),
      doublePress_(services.loop, services.app),
      exitPopup_(elements.Get<ui::Element>("ExitPopup"), services.app),
      backKey_(
          game_, review_,
          {songList_, rating_, exitPopup_, elements.Get<ui::Element>("ExitPopup"), doublePress_},
          [this] { BackOnThemeChooser(); }, [this] { return BackOnOverlay(); }),
      keys_({game_, songList_, player_, tuning_}, [this] { return OverlayShown(); }),
      songListPlayButton_(services.loop, services.player),
      playerPlayButton_(services.loop, services.player),
      setup_(services.log),
      persistentData_(services.persistentData),
      receiver_(services.receiver),
      loop_(services.loop),
      log_(services.log),
      midiPlayer_(services.player),
      catalogueInBackground_(services.catalogueInBackground),
      backgroundClock_(services.loop),
      backgroundTweens_(backgroundClock_.Time()),
      background_(
          ThemeDesign::kBackground, "Background", &themes_, services.log,
          [this, &canvas = elements.Get<ui::SpriteCanvas>("Background")](const std::string& name) {
              // Whatever template is named, it is created with this scene's own clock, tweens,
              // random source and canvas. That is what lets SeedBackground and the clock steer the
              // background from outside the template.
              return BackgroundTemplates::Create(
                  name, {backgroundClock_.Time(), backgroundTweens_, backgroundRandom_, canvas});
          }) {
    // The Wire methods fill the pointers that later calls use without a null check. Among them are
    // keysCard_ and latencyCard_ from WirePanels, exitPopupElement_ from WireShell and
    // unreadableCard_ from WireOwnSongs, which BackOnOverlay and OverlayShown read.
    WireSongList(elements);
    WirePlayer(elements);
    WirePanels(elements);
    WireReview(elements);
    WireRecordings(elements);
    WireThemeChooser(elements, services.app);
    WireThemeColours(elements, services.log);
    WireShell(elements, services);
    WireSetupNotice(elements);
    WireOwnSongs(elements);
    // Registered after the wiring because the callback uses volume_ and guide_, which are null
    // until WirePlayer has run. The returned handle is kept so that the destructor can take the
    // callback off the loop again.
    volumeFollower_ = loop_.AddUpdate([this](double) {
        FollowVolume();
        guide_->Follow();
    });
}

// The loop and the MIDI player are handed in from outside, and both hold callbacks that capture
// this scene. They are detached here, so that neither calls into a destroyed object.
HomeScene::~HomeScene() {
    loop_.RemoveUpdate(volumeFollower_);
    midiPlayer_.OnPlayDropped({});
}

// The first call decides: it starts the reading and fixes which callback runs at its end. A later
// call returns at once and its callback is dropped. Start relies on this, since its call with an
// empty callback leaves alone a read begun earlier with a real one.
void HomeScene::ReadCatalogue(std::function<void()> read) {
    if (catalogueAsked_)
        return;
    catalogueAsked_ = true;
    // Stored before the reading begins, so that the callback is in place even if CatalogueRead
    // runs within the call below.
    catalogueRead_ = std::move(read);
    if (catalogueInBackground_)
        data_.GetListDataInBackground(loop_, [this] { CatalogueRead(); });
    else
        data_.GetListData([this] { CatalogueRead(); });
}

// Expects the wiring to be complete, and is the point where the parts begin to act. The catalogue
// is asked for first, unless ReadCatalogue was already called. Without background reading, the
// user's own songs are also finished here, before the song list starts.
void HomeScene::Start() {
    ReadCatalogue({});
    ownSongs_.Start();
    if (!catalogueInBackground_)
        ownSongs_.Finish();
    // The consent panel comes first, so that the song list's tutorial waits for it.
    consent_.Start();
    game_.Start();
    songList_.Start();
    // Set after songList_.Start, because CatalogueRead uses the flag to decide whether to refresh
    // the list. A catalogue that arrives earlier is picked up by the list's own start, and one
    // that arrives later goes through ShowCatalogue.
    started_ = true;
    recordList_.Start();
    // Takes that a save or deletion cut short left unlisted are listed again.
    recordings_.InitSaveRecord(
        [this] { TakeRecovery(recordings_, recordFolder_, log_).Reconcile(); });
    MakeRecordFolder();
    background_.Start();
    // The background moves for its full while from the moment the scene is on screen.
    backgroundClock_.UserActed();
    rateCounter_.Start();
    adScheduler_.Start();
    setup_.CheckDataFolder(persistentData_);
    setup_.Start();
}

// The seed is set before the rebuild. In the other order the rebuilt background would draw on the
// previous state of the random source, and the same seed would not give the same picture.
void HomeScene::SeedBackground(std::uint32_t seed) {
    backgroundRandom_.Seed(seed);
    background_.Rebuild();
}

// Kept apart from the constructor, so a scene can be built and wired without an audio engine.
// Recorder, review, recordings list and calibration receive the engine itself, while the export
// needs just its sample rate.
void HomeScene::AttachSound(platform::AudioEngine& engine) {
    // The recorder gets a function and not a number, because the frame at which the song starts
    // differs from one playback to the next and has to be read when it is needed.
    recorder_.AttachSound(engine, [this] { return midiPlayer_.SongStartFrame(); });
    review_.AttachSound(engine);
    recordList_.AttachSound(engine);
    calibration_.AttachSound(engine);
    exports_.SetSampleRate(engine.SampleRate());
}

// A folder that cannot be made is logged and nothing more, so the scene still starts and songs can
// be played.
void HomeScene::MakeRecordFolder() {
    std::string error;
    if (!platform::MakeFolder(recordFolder_.GetFolderSaveRecord(), error))
        log_.Error(error);
}

// The pointers taken here and in the other Wire methods are borrowed. The registry does not own
// the elements either, so the world must keep them alive for as long as the scene uses them.
void HomeScene::WireSongList(const ElementRegistry& elements) {
    songList_.panel = &elements.Get<ui::Animator>("ListSong");
    songList_.songLength = [this](const core::ItemSong& song) {
        return songLengths_.Of(song.FileMidi());
    };
    songList_.Scroll = &elements.Get<ui::RecyclingListView>("ListSong/Scroll");
    songList_.objEditSearch = &elements.Get<ui::TextInput>("ListSong/SearchBox");
    // One element is asked for under two interfaces: as an Image here, for its icon, and as a
    // Button by OnClick further down. The element a world supplies must implement both, since Get
    // casts to the type asked for and throws if that fails.
    songList_.btnIconSeacrh = &elements.Get<ui::Image>("ListSong/Search");
    songList_.iconSearch = {"icon_search", "icon_search_close"};
    songList_.tutorial = &songListTutorial_;
    // Holds the tutorial back while the consent panel is up. The other half is consent_.onClosed
    // in WireShell, which shows the held tutorial; without it the tutorial would stay held.
    songList_.tutorialHeld = [this] { return consent_.IsShown(); };
    songList_.catalogueMessage = &elements.Get<ui::Label>("ListSong/CatalogueMessage");
    WireTutorial(elements, kSongListTutorial, songListTutorial_);
    OnClick(elements, "ListSong/Search", [this] { songList_.ClickSearch(); });
    OnClick(elements, "ListSong/Menu", [this] { game_.ShowMenuCanvas(); });
    OnClick(elements, "ListSong/NowPlaying", [this] { game_.ChangeToPlayerSceneFromPlay(); });
    OnClick(elements, "ListSong/NowPlaying/Play", [this] { game_.BtnPlayClick(); });

    // This helper shows the play state on the small bar under the song list, and playerPlayButton_
    // does the same in the player. Both buttons call game_.BtnPlayClick, so they act on one
    // playback.
    songListPlayButton_.imgPlay = "icon_play";
    songListPlayButton_.imgPause = "icon_pause";
    songListPlayButton_.imageBtn = &elements.Get<ui::Image>("ListSong/NowPlaying/Play");
    songListPlayButton_.anim1 = &elements.Get<ui::Animator>("ListSong/NowPlaying/Disc");
    songListPlayButton_.anim2 = &elements.Get<ui::Animator>("ListSong/NowPlaying/Equalizer");
}

// Besides the player's buttons, this sets volume_ and guide_, which the update callback registered
// at the end of the constructor uses on every run.
void HomeScene::WirePlayer(const ElementRegistry& elements) {
    player_.panel = &elements.Get<ui::Animator>("Player");
    player_.titleText = &elements.Get<ui::Label>("Player/Title");
    player_.artistText = &elements.Get<ui::Label>("Player/Artist");
    player_.tutorial = &playerTutorial_;
    WireTutorial(elements, kPlayerTutorial, playerTutorial_);
    OnClick(elements, "Player/Play", [this] { game_.BtnPlayClick(); });
    OnClick(elements, "Player/Next", [this] { game_.NextSong(); });
    OnClick(elements, "Player/Previous", [this] { game_.PrevSong(); });
    OnClick(elements, "Player/Back", [this] { game_.ChangeToListScene(); });
    OnClick(elements, "Player/Down", [this] { game_.ChangeToListSceneFromPlayer(); });
    tuning_.keyText = &elements.Get<ui::Label>("Player/Key");
    tuning_.tempoText = &elements.Get<ui::Label>("Player/Tempo");
    tuning_.timeLeftText = &elements.Get<ui::Label>("Player/TimeLeft");
    // Called once the three labels are set, so that key, tempo and time left show their values
    // before the first press.
    tuning_.Show();
    OnClick(elements, "Player/KeyDown", [this] { tuning_.KeyDown(); });
    OnClick(elements, "Player/KeyUp", [this] { tuning_.KeyUp(); });
    OnClick(elements, "Player/TempoDown", [this] { tuning_.TempoDown(); });
    OnClick(elements, "Player/TempoUp", [this] { tuning_.TempoUp(); });
    OnClick(elements, "Player/TuningReset", [this] { tuning_.Reset(); });
    volume_ = &elements.Get<ui::Slider>("Player/Volume");
    // Carries the slider's moves to the game. The opposite direction, a volume changed elsewhere,
    // is handled by FollowVolume.
    volume_->OnValueChanged([this](float volume) { game_.VolumePlayerMidi(volume); });
    // Created here because it needs elements from the registry along with the player and the game.
    // It changes the tuning through game_.SetTuning, the same way tuning_ does.
    guide_ = std::make_unique<core::GuideButton>(
        elements.Get<ui::Button>("Player/Guide"), elements.Get<ui::Label>("Player/Guide/Text"),
        midiPlayer_, game_, [this](const midi::SongTuning& tuning) { game_.SetTuning(tuning); });

    playerPlayButton_.imgPlay = "icon_play";
    playerPlayButton_.imgPause = "icon_pause";
    playerPlayButton_.imageBtn = &elements.Get<ui::Image>("Player/Play");
    playerPlayButton_.anim1 = &elements.Get<ui::Animator>("Player/Disc");
    playerPlayButton_.anim2 = &elements.Get<ui::Animator>("Player/Equalizer");
}

// Brings the slider to the game's volume when something other than the slider changed it. With the
// game at 0.5 and the slider at 0.8, the slider is set to 0.5, and the next update finds them
// equal and writes nothing. The comparison also keeps an unchanged slider from being set on every
// update.
void HomeScene::FollowVolume() {
    const float volume = game_.VolumePlayerMidi();
    if (volume_->Value() != volume)
        volume_->SetValue(volume);
}

// Runs at the end of the reading, whether it was done in the background or not. A load error is
// logged but does not end the method: the list is still refreshed and the waiting callback still
// runs.
void HomeScene::CatalogueRead() {
    if (!data_.LoadError().empty())
        log_.Error(data_.LoadError());
    // A song list not started yet shows the catalogue as it starts.
    if (started_)
        songList_.ShowCatalogue();
    // The exchange empties the member before the callback runs, so it runs at most once and is not
    // held on to afterwards. An empty callback, as Start passes, tests false and is skipped.
    if (const std::function<void()> read = std::exchange(catalogueRead_, nullptr))
        read();
}

// Gives game_ the panels it switches between. These are pointers set after construction because
// the panels themselves take game_ in their constructors, so neither side could be complete first.
void HomeScene::WirePanels(const ElementRegistry& elements) {
    game_.songList = &songList_;
    game_.playerPanel = &player_;
    game_.recordList = &recordList_;
    game_.canvasMenu = &elements.Get<ui::Animator>("Menu");
    game_.canvasTheme = &elements.Get<ui::Animator>("Theme");
    OnClick(elements, "Menu/Close", [this] { game_.CloseMenuCanvas(); });
    OnClick(elements, "Menu/Quit", [this] { game_.AppClose(); });
    keysCard_ = &elements.Get<ui::Element>("Menu/KeysCard");
    OnClick(elements, "Menu/Keys", [this] { keysCard_->SetActive(true); });
    OnClick(elements, "Menu/KeysCard/Close", [this] { keysCard_->SetActive(false); });
    WireLatencyCard(elements);
    auto& singAlong = elements.Get<ui::Label>("Menu/SingAlong/Text");
    // The capture by reference refers to the label itself and not to the local name for it, so the
    // copy kept by the click handler stays valid after this method has returned.
    const auto showSingAlong = [this, &singAlong] {
        singAlong.SetText(pitchLine_.SingAlong() ? "Pitch line while singing along: on"
                                                 : "Pitch line while singing along: off");
    };
    // Called once now, so the label tells the stored choice before the option is first pressed.
    showSingAlong();
    OnClick(elements, "Menu/SingAlong", [this, showSingAlong] {
        pitchLine_.SetSingAlong(!pitchLine_.SingAlong());
        showSingAlong();
    });
}

// Opening, closing and measuring are independent. Closing the card just hides it, so a running
// measurement goes on and its result is written to the hidden card, to be seen when it is opened
// again.
void HomeScene::WireLatencyCard(const ElementRegistry& elements) {
    latencyCard_ = &elements.Get<ui::Element>("Menu/LatencyCard");
    auto& status = elements.Get<ui::Label>("Menu/LatencyCard/Status");
    auto& measure = elements.Get<ui::Button>("Menu/LatencyCard/Measure");
    const auto showStored = [this, &status] {
        // The figure is in seconds and its sign gives the direction, with exactly 0.0 standing for
        // no correction. A value of -0.0123 reads "12.3 ms earlier" and 0.0045 reads "4.5 ms
        // later".
        const double extra = calibration_.Measured();
        // The longer message takes about 62 characters with a figure such as 12.3, so it fits. If
        // a wording outgrows the buffer, snprintf cuts the text short and does not write past the
        // end.
        char text[96];
        if (extra == 0.0)
            std::snprintf(text, sizeof text, "Takes use the latency the sound system reports.");
        else
            std::snprintf(text, sizeof text,
                          "Takes use the measured latency: %.1f ms %s than reported.",
                          std::abs(extra) * 1000.0, extra < 0.0 ? "earlier" : "later");
        status.SetText(text);
    };
    OnClick(elements, "Menu/Latency", [this, showStored] {
        // While a measurement runs, the status keeps its text about listening. Showing the stored
        // figure then would suggest that the measurement had ended.
        if (!calibration_.IsRunning())
            showStored();
        latencyCard_->SetActive(true);
    });
    OnClick(elements, "Menu/LatencyCard/Close", [this] { latencyCard_->SetActive(false); });
    OnClick(elements, "Menu/LatencyCard/Reset", [this, showStored] {
        // A reset during a measurement is ignored, so the stored value is not cleared just before
        // a new result arrives.
        if (calibration_.IsRunning())
            return;
        calibration_.Reset();
        showStored();
    });
    OnClick(elements, "Menu/LatencyCard/Measure", [this, &status, &measure] {
        // Checked before anything starts, because a song sounding at the same time would be picked
        // up along with the tones. The stored latency and the button are left as they were.
        if (midiPlayer_.IsPlaying()) {
            status.SetText("Stop the song first: the tones must be heard alone.");
            return;
        }
        std::string error;
        // The callback brings the outcome, good or bad, as a message and enables the button again.
        // A measurement that cannot start is reported through the return value and the error text
        // instead, and the button then was never disabled.
        const bool started = calibration_.Start(
            [&status, &measure](const recording::LatencyCalibration::Result& result) {
                status.SetText(result.message);
                measure.SetInteractable(true);
            },
            error);
        if (!started) {
            status.SetText("The latency cannot be measured now: " + error + ".");
            return;
        }
        status.SetText("Listening for the tones…");
        // This runs after Start has returned, and the result callback is what undoes it. The
        // result therefore has to arrive later and not within Start, or the button would stay
        // disabled.
        measure.SetInteractable(false);
    });
}

// Fills the chooser's elements and its pool of rows before the chooser is handed to the screen
// manager, so that the manager never receives a half-wired screen.
void HomeScene::WireThemeChooser(const ElementRegistry& elements, platform::AppSettings& app) {
    chooser_.panel = &elements.Get<ui::Animator>("Theme");
    chooser_.canVasLock = &elements.Get<ui::Animator>("Theme/Lock");
    chooser_.themeListContainer = &elements.Get<ui::Slider>("Theme/Scroll");
    chooser_.freeChangesText = &elements.Get<ui::Label>("Theme/FreeChanges");
    for (std::size_t i = 0; i < ThemeRowCount(); ++i) {
        const std::string row = kThemeRows + std::to_string(i);
        // themeRows_ owns the rows and the chooser's pool holds plain pointers to them. Because
        // each row is allocated on its own, its address stays the same when the vector grows.
        themeRows_.push_back(std::make_unique<ThemeListItem>(
            ThemeListItem::Elements{
                elements.Get<ui::Button>(row), elements.Get<ui::Image>(row + "/Picture"),
                elements.Get<ui::Label>(row + "/Name"), elements.Get<ui::Image>(row + "/Border"),
                elements.Get<ui::Element>(row + "/Lock"), elements.Get<ui::Label>(row + "/Coins")},
            themes_));
        // A faint frame on every row, a full one around the theme in use.
        themeRows_.back()->borderNormalColor = {1.0f, 1.0f, 1.0f, 0.16f};
        themeRows_.back()->borderSelectedColor = {1.0f, 1.0f, 1.0f, 1.0f};
        chooser_.themeListItemPool.push_back(themeRows_.back().get());
    }
    // The controller initialises the chooser and hides it; its back key on the song list is
    // not the controller's instant quit but BackKey's exit popup and double press, so that a
    // single press never ends the app without asking.
    screens_ = std::make_unique<NewScreenManager>(
        std::vector<NewScreenManager::Screen*>{&mainScreen_, &chooser_}, log_, app);
    // Keeps game_ informed of screen changes. Opening and closing the chooser go through screens_,
    // and FollowScreens passes the change on, so the buttons do not call game_ themselves.
    screens_->OnSwitchingScreens = [this](const std::string& from, const std::string& to) {
        FollowScreens(from, to);
    };
    // Opened from the menu as a forward move: at the top of the list.
    OnClick(elements, "Menu/Themes", [this] { screens_->Show(ThemeScreen::kId); });
    OnClick(elements, "Theme/Close", [this] { screens_->Back(); });
    OnClick(elements, "Theme/Lock/Watch", [this] { chooser_.ShowVideoToChange(); });
    OnClick(elements, "Theme/Lock/Close", [this] { chooser_.CloseVideoLock(); });
}

// Acts just on moves into or out of the chooser; a move between other screens does nothing. The
// Close button and the back key both leave by screens_->Back, so the clean-up below serves both.
void HomeScene::FollowScreens(const std::string& from, const std::string& to) {
    if (to == ThemeScreen::kId) {
        game_.ShowCanvasTheme();
    } else if (from == ThemeScreen::kId) {
        // Leaving the chooser closes its lock panel and saves the theme.
        chooser_.CloseVideoLock();
        // Saved on leaving and not on each choice, so trying several themes in one visit causes a
        // single save from here.
        saves_.Save();
        game_.CloseCanvasTheme();
    }
}

// Peels off one layer for each press: with the lock panel open, the first press closes the panel
// and the second leaves the chooser.
void HomeScene::BackOnThemeChooser() {
    if (chooser_.IsVideoLockOpen())
        chooser_.CloseVideoLock();
    else
        screens_->Back();
}

// Returns true when an overlay took the key, and false to leave the press to the rest of BackKey.
// The checks run from the front layer to the back and stop at the first hit, so one press undoes
// one thing. A new overlay has to be placed here according to what it can cover.
bool HomeScene::BackOnOverlay() {
    // The export's card is on top of everything: the key cancels the export.
    if (exports_.Exporting()) {
        exports_.btnCancelClick();
        return true;
    }
    // Tested before the folders card, from whose rows it is opened. With both showing, the first
    // press returns to the folders and the second closes them.
    if (unreadableCard_->IsActive()) {
        foldersCard_.CloseUnreadable();
        return true;
    }
    if (foldersCard_.card->IsActive()) {
        foldersCard_.Close();
        return true;
    }
    // These two cards need no more than hiding. For the latency card this matches its Close
    // button, so a running measurement is not stopped.
    for (ui::Element* card : {keysCard_, latencyCard_}) {
        if (card->IsActive()) {
            card->SetActive(false);
            return true;
        }
    }
    if (consent_.IsShown()) {
        consent_.Close();
        return true;
    }
    // The tutorial comes after the consent panel, which holds it back. The key moves it on a step,
    // so a hint is not skipped together with the one after it.
    if (TutorManager* tutorial = TutorialInFront(); tutorial != nullptr) {
        tutorial->Advance();
        return true;
    }
    return false;
}

// A tutorial counts when it is shown and its own panel is the current one. One left showing on a
// panel that is no longer in front gets no key presses and does not block the shortcuts. Returns
// null when neither qualifies.
TutorManager* HomeScene::TutorialInFront() {
    if (game_.posCanvas == GameManager::PosCanvas::ListSong && songListTutorial_.IsShown())
        return &songListTutorial_;
    if (game_.posCanvas == GameManager::PosCanvas::Player && playerTutorial_.IsShown())
        return &playerTutorial_;
    return nullptr;
}

// Asked by keys_ through the function given to it in the constructor, so that shortcuts can hold
// off while something covers the scene. The rating and exit popups are counted here but not in
// BackOnOverlay, because backKey_ was given rating_ and exitPopup_ directly. A new overlay usually
// needs an entry in both methods.
bool HomeScene::OverlayShown() {
    return exports_.Exporting() || keysCard_->IsActive() || latencyCard_->IsActive() ||
           foldersCard_.card->IsActive() || consent_.IsShown() || TutorialInFront() != nullptr ||
           rating_.popup->IsActive() || exitPopupElement_->IsActive();
}

// Wires consent, rating and exit, then hides the popups and cards. This happens in the
// constructor, before Start, so a panel that Start brings up is not hidden again.
void HomeScene::WireShell(const ElementRegistry& elements, const Services& services) {
    consent_.Privacypolicypanel = &elements.Get<ui::Element>("Consent");
    consent_.showRateAfterGameOver = 0;
    // Worked out once, while the scene is built, so a setting changed later takes effect with the
    // next scene.
    consent_.ppUrl = PrivacyPolicyAddress(services.preferences, services.privacyPolicyPage);
    // Completes what songList_.tutorialHeld began: a tutorial that waited for the panel is shown
    // as soon as the panel closes.
    consent_.onClosed = [this] { songList_.ShowHeldTutorial(); };
    OnClick(elements, "Consent/Policy", [this] { consent_.PPbtn(); });
    OnClick(elements, "Consent/Accept", [this] { consent_.accept(); });

    adScheduler_.isShowRateUs = true;
    adScheduler_.isShowBannerAd = true;

    // The rating popup is closed by hiding it, and a new open from the menu shows it again.
    rating_.popup = &elements.Get<ui::Element>("RatePopup");
    OnClick(elements, "Menu/Rate", [this] {
        // The menu is closed first, so the popup appears over the song list or player and closing
        // it does not lead back into the menu.
        game_.CloseMenuCanvas();
        rating_.popup->SetActive(true);
    });
    OnClick(elements, "RatePopup/Rate", [this] {
        rating_.OnRate();
        rateCounter_.ratedBtn();
    });
    OnClick(elements, "RatePopup/Close", [this] { rating_.DestroyBase(); });

    // The same element was given to exitPopup_ in the constructor. This extra pointer lets
    // OverlayShown ask whether it is showing.
    exitPopupElement_ = &elements.Get<ui::Element>("ExitPopup");
    OnClick(elements, "ExitPopup/Exit", [this] { exitPopup_.ExitGame(); });
    OnClick(elements, "ExitPopup/Cancel", [this] { exitPopup_.DestroyBase(); });

    // Every popup waits hidden until its moment.
    for (const char* popup : {"Consent", "RatePopup", "ExitPopup", "Menu/KeysCard",
                              "Menu/LatencyCard", "Menu/FoldersCard", "Menu/UnreadableCard"})
        elements.Get<ui::Element>(popup).SetActive(false);
}

// Links three things: the folders card, the scan strip on the song list, and the songs found in
// the user's folders. Its callbacks are in place before the scene's Start calls ownSongs_.Start,
// so the first changes are not missed.
void HomeScene::WireOwnSongs(const ElementRegistry& elements) {
    foldersCard_.card = &elements.Get<ui::Element>("Menu/FoldersCard");
    foldersCard_.folderList = &elements.Get<ui::RecyclingListView>("Menu/FoldersCard/List");
    foldersCard_.note = &elements.Get<ui::Label>("Menu/FoldersCard/Note");
    // Kept in the scene as well as in foldersCard_, because BackOnOverlay has to tell this card
    // from the folders card beneath it.
    unreadableCard_ = &elements.Get<ui::Element>("Menu/UnreadableCard");
    foldersCard_.unreadableCard = unreadableCard_;
    foldersCard_.unreadableTitle = &elements.Get<ui::Label>("Menu/UnreadableCard/Title");
    foldersCard_.fileList = &elements.Get<ui::RecyclingListView>("Menu/UnreadableCard/List");
    foldersCard_.scanStrip = &elements.Get<ui::Element>("ListSong/Scan");
    foldersCard_.scanText = &elements.Get<ui::Label>("ListSong/Scan/Text");
    foldersCard_.scanBar = &elements.Get<ui::Image>("ListSong/Scan/Bar");
    // Follows the assignments above, so the card starts with all its elements set.
    foldersCard_.Start();
    // askForFolder is looked at when the button is pressed, so it may be set after the scene is
    // built. While it is unset, both buttons do nothing.
    const auto ask = [this] {
        if (askForFolder)
            askForFolder();
    };
    OnClick(elements, "Menu/AddFolder", ask);
    OnClick(elements, "Menu/FoldersCard/Add", ask);
    OnClick(elements, "Menu/Folders", [this] { foldersCard_.Open(); });
    OnClick(elements, "Menu/FoldersCard/Close", [this] { foldersCard_.Close(); });
    OnClick(elements, "Menu/UnreadableCard/Close", [this] { foldersCard_.CloseUnreadable(); });
    // New songs go to the list through CatalogueGrew, a different call from the ShowCatalogue used
    // for the first reading. Changes to the folders refresh just the card.
    ownSongs_.onSongsChanged = [this] { songList_.CatalogueGrew(); };
    ownSongs_.onFoldersChanged = [this] { foldersCard_.Refresh(); };
    // Lets game_ get the words of a song in the user's folders from ownSongs_, without knowing
    // that class.
    game_.ownWords = [this](const std::string& file) { return ownSongs_.Words(file); };
}

// Brings the notice its elements and lets the MIDI player report a dropped play to it. That
// callback captures the scene, which is why the destructor replaces it with an empty one.
void HomeScene::WireSetupNotice(const ElementRegistry& elements) {
    setup_.notice = &elements.Get<ui::Element>("SetupNotice");
    setup_.text = &elements.Get<ui::Label>("SetupNotice/Text");
    OnClick(elements, "SetupNotice/Close", [this] { setup_.Close(); });
    midiPlayer_.OnPlayDropped([this] { setup_.PlayDropped(); });
}

// Wires the recording controls on the player and the review panel that follows a take. Both belong
// together because player_ holds a reference to review_ from its construction.
void HomeScene::WireReview(const ElementRegistry& elements) {
    player_.iconRecord = &elements.Get<ui::Image>("Player/Record");
    player_.headerText = &elements.Get<ui::Label>("Player/Header");
    player_.recordTimeText = &elements.Get<ui::Label>("Player/RecordTime");
    // Called after the icon, header and time label are set, so they match the recorder's state
    // from the beginning.
    player_.ShowTakeState();
    OnClick(elements, "Player/Record", [this] { player_.RecordStartStop(); });
    review_.panel = &elements.Get<ui::Animator>("RecordStop");
    review_.titleEdit = &elements.Get<ui::Label>("RecordStop/Title");
    review_.sliderVolVokal = &elements.Get<ui::Slider>("RecordStop/VolVocal");
    review_.sliderVolMusic = &elements.Get<ui::Slider>("RecordStop/VolMusic");
    review_.sliderCorrection = &elements.Get<ui::Slider>("RecordStop/Correction");
    review_.btnSave = &elements.Get<ui::Button>("RecordStop/Save");
    review_.discardQuestion = &elements.Get<ui::Element>("RecordStop/Question");
    review_.scoreText = &elements.Get<ui::Label>("RecordStop/Score");
    review_.scoreLines = &elements.Get<ui::Label>("RecordStop/ScoreLines");
    // Gives the melody as stored in the song's file. The pitch strip below instead asks for it as
    // played, with the current tuning applied.
    review_.melodyOf = [this](const std::string& fileMidi) { return melodies_.Of(fileMidi); };
    pitchLine_.strip = &elements.Get<ui::Label>("Player/PitchLine");
    pitchLine_.strip->SetActive(false);
    // Selection and tuning are both read at the time of the call, so a changed key or tempo is
    // reflected the next time the strip asks. With no song selected it returns an empty melody.
    pitchLine_.melodyOfSong = [this] {
        const core::ItemSong* song = data_.itemSelected();
        return song != nullptr ? melodies_.Of(song->FileMidi()).Played(game_.Tuning())
                               : pitch::SongMelody{};
    };
    review_.discardQuestion->SetActive(false);
    // The new value is not passed on by these three handlers. review_ has the sliders themselves
    // and can read them, so the callbacks serve just as a signal.
    review_.sliderVolVokal->OnValueChanged([this](float) { review_.OnChangeVolVocal(); });
    review_.sliderVolMusic->OnValueChanged([this](float) { review_.OnChangeVolMusic(); });
    review_.sliderCorrection->OnValueChanged([this](float) { review_.OnChangeCorrectionSlider(); });
    OnClick(elements, "RecordStop/Save", [this] { review_.btnSaveOnClick(); });
    OnClick(elements, "RecordStop/Close", [this] { review_.btnCloseClick(); });
    OnClick(elements, "RecordStop/Question/Discard", [this] { review_.btnDiscardClick(); });
    OnClick(elements, "RecordStop/Question/Keep", [this] { review_.btnKeepClick(); });
    OnClick(elements, "RecordStop/Reset", [this] { review_.btnResetClick(); });
    OnClick(elements, "RecordStop/Replay", [this] { review_.btnReplayClick(); });
    OnClick(elements, "RecordStop/Export", [this] { review_.btnExportClick(); });
    // Passes the take with its voice and tuning as they stand in the review, so exporting does not
    // depend on the recordings list. The voice is shared, and moving the pointer hands over this
    // callback's share without another copy.
    review_.exportTake = [this](const ItemRecord& record,
                                std::shared_ptr<const recording::TakePlayback::Take> voice,
                                const midi::SongTuning& tuning) {
        exports_.ExportTake(record, std::move(voice), tuning);
    };
}

// Links the recordings list with the review and the export. They know each other just through the
// callbacks set here, so each can be changed without touching the others' classes.
void HomeScene::WireRecordings(const ElementRegistry& elements) {
    recordList_.panel = &elements.Get<ui::Animator>("ListRecord");
    recordList_.Scroll = &elements.Get<ui::RecyclingListView>("ListRecord/Scroll");
    OnClick(elements, "Menu/Recordings", [this] { game_.ShowListRecordCanvas(); });
    OnClick(elements, "ListRecord/Close", [this] { game_.CloseListRecordCanvas(); });
    recordList_.openSettings = [this](int position, std::shared_ptr<ItemRecord> record) {
        review_.Show(position, std::move(record));
    };
    // The way back from openSettings: after a change in the review, the rows on view are drawn
    // again.
    review_.refreshRecordList = [this] { recordList_.UpdateVisible(); };
    // The score is rounded to a whole number, halves away from zero: 86.4 gives "86 %" and 86.5
    // gives "87 %". A take without a score gives an empty text, so the row shows nothing instead
    // of a zero.
    recordList_.scoreOf = [this](const std::string& take) {
        const std::optional<double> score = takeFacts_.Of(take).score;
        return score ? std::to_string(std::lround(*score)) + " %" : std::string();
    };
    recordList_.exportRecord = [this](std::shared_ptr<const ItemRecord> record) {
        // Fetched in a statement of its own because the next call moves the record away. Within a
        // single call the order of the arguments is not fixed, and the path might be read from a
        // pointer already emptied.
        const midi::SongTuning tuning = takeFacts_.Of(record->filePathRecorder).tuning;
        exports_.ExportRecord(std::move(record), tuning);
    };
    exports_.card = &elements.Get<ui::Element>("Export");
    exports_.fileName = &elements.Get<ui::Label>("Export/File");
    exports_.progressBar = &elements.Get<ui::Image>("Export/Progress");
    // Hidden until an export shows it. BackOnOverlay and OverlayShown ask exports_.Exporting and
    // not whether this card is active.
    exports_.card->SetActive(false);
    OnClick(elements, "Export/Cancel", [this] { exports_.btnCancelClick(); });
}

// Creates the palette, then one behaviour for each themed label and menu option, and starts them
// together at the end. A behaviour has to be added before that last loop, or it is never attached
// to themes_.
void HomeScene::WireThemeColours(const ElementRegistry& elements, platform::Log& log) {
    palette_ = std::make_unique<ThemePalette>(elements, themes_, log);
    for (const auto& [name, slot] : kThemedTexts) {
        themeBehaviours_.push_back(
            std::make_unique<ThemeColorText>(elements.Get<ui::Element>(name), name, slot, log));
    }
    // A menu option rests clear, washes in the theme's bright accent under the pointer and
    // lights its label in it while pressed.
    const ui::Color clear{1, 1, 1, 0};
    const ui::Color white{1, 1, 1, 1};
    for (const std::string& name : kMenuOptions) {
        auto& button = elements.Get<ui::Button>(name);
        // The tints carry just strength, not hue: alpha 0 hides the wash and full white lets it
        // through unchanged. The hue comes from the accent that ThemeColorButton applies. Clear is
        // white with alpha 0, so a fade between the two does not pass through grey.
        button.SetTints(
            {.normal = clear, .highlighted = white, .pressed = white, .disabled = clear});
        auto option =
            std::make_unique<OptionButton>(loop_, button, &elements.Get<ui::Label>(name + "/Text"));
        option->bkgNormalColor = clear;
        option->textNormalColor = white;
        option->textHighlightedColor = white;
        option->textSelectedColor = white;
        // White at 40 percent, so a disabled option stays readable but is clearly weaker than the
        // others.
        option->textDisabledColor = {1, 1, 1, 0.4f};
        // The behaviour gets a plain pointer to the option, whose ownership moves to
        // optionButtons_ on the next statement. Moving a unique_ptr leaves the object where it is,
        // so the pointer stays good as long as optionButtons_ keeps it.
        themeBehaviours_.push_back(std::make_unique<ThemeColorButton>(
            option.get(), name, ThemeDesign::kAccentBright, log));
        optionButtons_.push_back(std::move(option));
    }
    for (auto& behaviour : themeBehaviours_)
        behaviour->Start(&themes_);
}

// Serves both tutorials, with the overlay's name as prefix. The handlers capture the tutorial by
// reference, so it has to outlive the buttons' callbacks; the two passed in are members of the
// scene.
void HomeScene::WireTutorial(const ElementRegistry& elements, const std::string& overlay,
                             TutorManager& tutorial) {
    tutorial.overlay = &elements.Get<ui::Image>(overlay);
    tutorial.pop1 = &elements.Get<ui::Element>(overlay + "/Pop1");
    tutorial.pop2 = &elements.Get<ui::Element>(overlay + "/Pop2");
    // Each pop has its own handler here, while the back key uses Advance and leaves it to the
    // tutorial to know which step is showing.
    OnClick(elements, overlay + "/Pop1/Next", [&tutorial] { tutorial.btnPop1Click(); });
    OnClick(elements, overlay + "/Pop2/Close", [&tutorial] { tutorial.btnPop2Click(); });
}

}  // namespace scene
