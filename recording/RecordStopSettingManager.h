#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AppControl.h"
#include "core/SongSelection.h"
#include "midi/MidiPlayer.h"
#include "pitch/PitchTracker.h"
#include "pitch/SongMelody.h"
#include "pitch/TakeScore.h"
#include "platform/AudioEngine.h"
#include "platform/FileRequests.h"
#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/Routines.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Element.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "recording/ItemRecord.h"
#include "recording/MicrophoneRecorder.h"
#include "recording/RecordFolder.h"
#include "recording/RecordingsStore.h"
#include "recording/TakeFactsStore.h"
#include "recording/TakePlayback.h"
#include "shell/AppHost.h"

namespace recording {

// The review panel. After a take ("Record Finish") it previews the new take with the song,
// takes a timing correction between voice and music and the two volumes, and on Save gives the
// take its final name and adds it to the saved recordings. For a saved recording ("Edit Record
// Setting") it previews that take under its stored settings and on Save stores the changes.
// The music of a preview plays with the tuning the take was sung to, which a saved take keeps.
// A preview starts a second after it is asked for. A new take is never thrown away by a single
// tap or key: closing the review before it is saved asks first. While the review is open the
// music plays at the take's level; closing it gives the song player back its own. The card
// shows how well the take follows the song's melody, for the song and per line of its words,
// under the correction as it is set.
class RecordStopSettingManager {
public:
    using Record = recording::ItemRecord;
    using PosCanvas = core::AppControl::PosCanvas;

    static constexpr const char* kTitleAfterTake = "Record Finish";
    static constexpr const char* kTitleEdit = "Edit Record Setting";
    // The base name a take is stopped into before it is saved.
    static constexpr const char* kTempTake = "tempRecorderFile";
    static constexpr double kPreviewPauseSeconds = 1.0;
    // The start of the message for a take that gave no file to review.
    static constexpr const char* kTakeNotSaved = "The take could not be saved: ";
    // A correction this close to 0 (seconds) is taken as 0, so that a drag can find the middle.
    static constexpr float kCorrectionSnapSeconds = 0.015f;
    // The panel's boolean, set by the screen design while a key steps the correction slider:
    // such a step is taken as it is, so that fine steps can leave 0.
    static constexpr const char* kSteppingBool = "Stepping";

    // A fresh take is recorded over the current song of `selection`; `host` shows the toasts.
    RecordStopSettingManager(MicrophoneRecorder& recorder, RecordingsStore& store,
                             TakeFactsStore& facts, const RecordFolder& folder,
                             platform::FileRequests& files, platform::FrameLoop& loop,
                             midi::MidiPlayer& midiPlayer, core::AppControl& control,
                             platform::Log& log, const core::SongSelection& selection,
                             shell::AppHost& host);
    RecordStopSettingManager(const RecordStopSettingManager&) = delete;
    RecordStopSettingManager& operator=(const RecordStopSettingManager&) = delete;

    // Set by the screen design.
    platform::ui::Animator* panel = nullptr;
    platform::ui::Label* titleEdit = nullptr;
    platform::ui::Slider* sliderVolVokal = nullptr;
    platform::ui::Slider* sliderVolMusic = nullptr;
    platform::ui::Slider* sliderCorrection = nullptr;
    platform::ui::Button* btnSave = nullptr;
    // The question "Discard this take?" over the card.
    platform::ui::Element* discardQuestion = nullptr;
    // The take's score, "87 %", and one figure per line of the words, space-separated, "-" for
    // a line without melody; both empty while there is no score.
    platform::ui::Label* scoreText = nullptr;
    platform::ui::Label* scoreLines = nullptr;
    // The melody a take of the song resource `fileMidi` is scored against; set by the scene.
    std::function<pitch::SongMelody(const std::string& fileMidi)> melodyOf;
    // Set by the recordings list: refreshes its visible rows after an edit is saved.
    std::function<void()> refreshRecordList;
    // Set by the scene: exports the take under its settings as they are.
    std::function<void(const Record& record, std::shared_ptr<const TakePlayback::Take> voice,
                       const midi::SongTuning& tuning)>
        exportTake;
    // The local date and time a new take is named after.
    std::function<std::tm()> localTime = CurrentLocalTime;

    // Makes the preview's voice player on the audio output; no preview plays before this.
    void AttachSound(platform::AudioEngine& engine);

    // Stops the running take into the temporary take and opens the panel once it is back.
    void OnStopRecorder();
    // Opens the panel: after a take with index -1 and no record, or for the saved record at
    // `index` of the store's list.
    void Show(int index, std::shared_ptr<Record> itemR);
    void OnChangeCorrectionSlider();
    void OnChangeVolMusic();
    void OnChangeVolVocal();
    void btnSaveOnClick();
    void RecordStopSaveClose();
    void EditSaveAndClose();
    // Stops the preview's streams and its end watcher, not a preview still waiting to start.
    void StopPlay();
    // Closes the panel and ends its preview, also one still waiting to start.
    void Close();
    // The card's close control: a take not yet saved is asked about first; a saved recording's
    // settings close at once.
    void btnCloseClick();
    // The question's answers: Discard closes the review without the take, Keep goes back to it.
    void btnDiscardClick();
    void btnKeepClick();
    // The back key while the review is in front: Keep while the question is open, else as the
    // close control.
    void OnBackKey();
    // Puts the correction slider back to 0.
    void btnResetClick();
    // Plays the preview again from its start, under the settings as they are.
    void btnReplayClick();
    // Exports the take under review with its song, under the settings as they are.
    void btnExportClick();
    bool IsAskingToDiscard() const;
    // The score of the take under review at the correction set; none before the take's pitch
    // is known, or for a song without a melody.
    std::optional<pitch::TakeScore> Score() const;

    // The recording under review: a new record after a take, or the store's own record.
    std::shared_ptr<Record> ItemRecord;
    float corectionValue = 0.0f;
    bool isCorrection = false;
    int postionEdit = -1;
    // Plays the take under review with its song.
    TakePlayback playback;

    static std::tm CurrentLocalTime();
    // "Record_yyyyMMdd_hhmmss.wav" and "yyyy/MM/dd hh:mm:ss", on the 12-hour clock.
    static std::string TakeFileName(const std::tm& time);
    static std::string TakeDateTime(const std::tm& time);

private:
    enum class Mode { AfterTake, Edit };

    void OnTake(std::shared_ptr<const TakePlayback::Take> take);
    void ShowEdit(const std::shared_ptr<Record>& record);
    bool ShowAfterTake();
    std::shared_ptr<Record> NewRecordOfSelectedSong() const;
    void StartPreview();
    platform::Routine LoadClip(std::string fileNameFull, std::function<void(bool)> onLoad);
    // The song player's volume from before the review, given back when it closes.
    void GivePlayerVolumeBack();
    // The first free name for the saved take: `name`, else with "_2", "_3"... before ".wav".
    std::string FreeTakeName(const std::string& name) const;
    // False, having told the user, when the store's file could not be written.
    bool SaveStore();
    std::optional<pitch::TakeScore> ScoreAt(double correction) const;
    // Puts the score under the correction as it is on the card: for a saved take, the one
    // kept until its own pitch is measured.
    void ShowScore();
    // Keeps the score of the take saved as `take` under the correction set.
    void KeepScore(const std::string& take);

    MicrophoneRecorder& recorder_;
    RecordingsStore& store_;
    TakeFactsStore& facts_;
    const RecordFolder& folder_;
    platform::FileRequests& files_;
    core::AppControl& control_;
    platform::Log& log_;
    const core::SongSelection& selection_;
    shell::AppHost& host_;
    midi::MidiPlayer& midiPlayer_;
    platform::Routines routines_;
    Mode mode_ = Mode::AfterTake;
    // While Show puts the record's settings on the sliders.
    bool showingRecord_ = false;
    // While the review is open: the song player's volume from before it.
    std::optional<float> playerVolume_;
    // The voice the preview plays, the tuning it was sung to, its pitch on the take's clock and
    // the song's melody.
    std::shared_ptr<const TakePlayback::Take> take_;
    midi::SongTuning tuning_;
    std::vector<pitch::PitchTracker::Point> takePitch_;
    pitch::SongMelody melody_;
};

}  // namespace recording
