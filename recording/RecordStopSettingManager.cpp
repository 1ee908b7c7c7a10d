/*
 * Carries one take through its review, whether just sung or already stored. Show sets up the
 * record, the sliders and the score; a new take arrives with its samples and pitch through OnTake,
 * while a stored one is read and decoded by a routine and previewed once it is in. take_ and
 * ItemRecord have to be set before StartPreview runs. Saving a new take moves its file and adds it
 * to the store, saving an old one rewrites the store, and both end in Close.
 */
#include "recording/RecordStopSettingManager.h"

#include <cmath>
#include <cstdio>
#include <system_error>

#include "recording/TakeRecovery.h"

using core::AppControl;
using core::ItemSong;
using core::SongSelection;
using shell::AppHost;

namespace recording {

namespace {

const std::string kLoadClip = "LoadClip";

int TwelveHour(int hour) {
    const int h = hour % 12;
    return h == 0 ? 12 : h;
}

}  // namespace

RecordStopSettingManager::RecordStopSettingManager(
    MicrophoneRecorder& recorder, RecordingsStore& store, TakeFactsStore& facts,
    const RecordFolder& folder, platform::FileRequests& files, platform::FrameLoop& loop,
    midi::MidiPlayer& midiPlayer, AppControl& control, platform::Log& log,
    const SongSelection& selection, AppHost& host)
    : playback(loop, midiPlayer, log, kPreviewPauseSeconds),
      recorder_(recorder),
      store_(store),
      facts_(facts),
      folder_(folder),
      files_(files),
      control_(control),
      log_(log),
      selection_(selection),
      host_(host),
      midiPlayer_(midiPlayer),
      routines_(loop) {
    // Raised when a preview first plays and lowered only by Show. Until then
    // OnChangeCorrectionSlider takes over no new value.
    playback.onPlayingChanged = [this](bool playing) {
        if (playing)
            isCorrection = true;
    };
}

void RecordStopSettingManager::AttachSound(platform::AudioEngine& engine) {
    playback.AttachSound(engine);
}

void RecordStopSettingManager::OnStopRecorder() {
    recorder_.StopRecording(
        kTempTake,
        [this](std::shared_ptr<const TakePlayback::Take> take, const std::string&) {
            OnTake(std::move(take));
        },
        [this](const std::string& reason) { host_.showToast(kTakeNotSaved + reason); });
}

// The samples and the pitch are in place before Show, because ShowAfterTake starts the preview
// from take_ and ShowScore scores takePitch_ within that call.
void RecordStopSettingManager::OnTake(std::shared_ptr<const TakePlayback::Take> take) {
    StopPlay();
    take_ = std::move(take);
    takePitch_ = recorder_.TakePitch();
    Show(-1, nullptr);
}

void RecordStopSettingManager::Show(int index, std::shared_ptr<Record> itemR) {
    // Remembered once per review: a second Show before Close would otherwise store the preview's
    // level as the player's own.
    if (!playerVolume_)
        playerVolume_ = midiPlayer_.Volume();
    postionEdit = index;
    // With this lowered, setting the sliders below is not taken as the user's change:
    // OnChangeCorrectionSlider neither stores the value nor restarts the preview. Its snap to 0
    // comes before that test, which is why showingRecord_ is needed as well.
    isCorrection = false;
    std::shared_ptr<Record> record = std::move(itemR);
    if (record != nullptr) {
        ShowEdit(record);
    } else {
        if (!ShowAfterTake())
            return;
        record = ItemRecord;
    }
    // Set before the volume sliders move, since their change handlers write into ItemRecord and
    // could otherwise alter the record reviewed before.
    ItemRecord = record;
    sliderVolVokal->SetValue(record->volRecord);
    sliderVolMusic->SetValue(record->volMidi);
    // A stored correction is shown as it is, also one near the middle.
    showingRecord_ = true;
    sliderCorrection->SetValue(record->correction);
    showingRecord_ = false;
    playback.SetVolumes({record->volMidi, record->volRecord});
    corectionValue = record->correction;
    // The take was sung to the melody as its tuning played it.
    melody_ = melodyOf ? melodyOf(record->fileMidi).Played(tuning_) : pitch::SongMelody{};
    ShowScore();
    panel->SetTrigger("FadeIn");
}

// The panel opens with the stored settings, and the preview follows when LoadClip reports the file
// decoded. Clearing takePitch_ makes ShowScore use the kept score instead of scoring the previous
// take's pitch against this melody.
void RecordStopSettingManager::ShowEdit(const std::shared_ptr<Record>& record) {
    mode_ = Mode::Edit;
    tuning_ = facts_.Of(record->filePathRecorder).tuning;
    control_.CameInFront(PosCanvas::EditPanel);
    titleEdit->SetText(kTitleEdit);
    takePitch_.clear();
    routines_.Start(kLoadClip, LoadClip(record->filePathRecorder, [this](bool loaded) {
                        if (!loaded) {
                            host_.showToast("Record item error!!");
                            Close();
                            return;
                        }
                        takePitch_ = pitch::PitchTracker::Track(take_->samples, take_->sampleRate);
                        ShowScore();
                        StopPlay();
                        StartPreview();
                    }));
}

// mode_ is set first because Close picks the canvas to return to from it. The test for a selected
// song guards NewRecordOfSelectedSong, which dereferences the selection unchecked.
bool RecordStopSettingManager::ShowAfterTake() {
    mode_ = Mode::AfterTake;
    if (selection_.itemSelected() == nullptr) {
        host_.showToast("Record Error!!");
        Close();
        return false;
    }
    control_.CameInFront(PosCanvas::StopPanel);
    ItemRecord = NewRecordOfSelectedSong();
    // The tuning cannot change while a take runs: it is the selected song's still.
    tuning_ = control_.Tuning();
    titleEdit->SetText(kTitleAfterTake);
    StopPlay();
    StartPreview();
    return true;
}

std::shared_ptr<RecordStopSettingManager::Record>
RecordStopSettingManager::NewRecordOfSelectedSong() const {
    const ItemSong& song = *selection_.itemSelected();
    auto record = std::make_shared<Record>();
    record->index = song.index;
    record->title = std::string(song.Title());
    record->artist = std::string(song.Artist());
    record->fileMidi = song.FileMidi();
    // The clock is read twice, as the name and the date are taken one after the other.
    record->filePathRecorder = TakeFileName(localTime());
    record->dateTime = TakeDateTime(localTime());
    record->volMidi = 1.0f;
    record->volRecord = 1.0f;
    record->correction = 0.0f;
    return record;
}

std::tm RecordStopSettingManager::CurrentLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// tm_year counts from 1900 and tm_mon from 0, hence the additions. A take at 15:04:09 ends in
// _030409.wav, just like one at 03:04:09 that day; FreeTakeName keeps the two apart.
std::string RecordStopSettingManager::TakeFileName(const std::tm& t) {
    char text[64];
    std::snprintf(text, sizeof text, "Record_%04d%02d%02d_%02d%02d%02d.wav", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, TwelveHour(t.tm_hour), t.tm_min, t.tm_sec);
    return text;
}

std::string RecordStopSettingManager::TakeDateTime(const std::tm& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, TwelveHour(t.tm_hour), t.tm_min, t.tm_sec);
    return text;
}

// Needs ItemRecord set. The correction is handed over at the start, so a changed one needs a new
// start. A failed start is only logged and the panel stays open.
void RecordStopSettingManager::StartPreview() {
    std::string error;
    if (!playback.Start(take_, control_.GetBytesFromRes(ItemRecord->fileMidi), tuning_,
                        {ItemRecord->volMidi, ItemRecord->volRecord}, corectionValue, error))
        log_.Error("The preview cannot play: " + error);
}

// Both parameters are taken by value, so the routine owns them across its waits. take_ is replaced
// only after a complete decode, and before onLoad(true), whose callback reads it.
platform::Routine RecordStopSettingManager::LoadClip(std::string fileNameFull,
                                                     std::function<void(bool)> onLoad) {
    const auto path = folder_.TakePath(fileNameFull);
    if (!path || !playback.HasSound()) {
        log_.Error(path ? "The take cannot be played before the sound is ready"
                        : "The record names no take in the recordings folder: " + fileNameFull);
        // On a later frame, as a read that fails, so the panel has opened before it closes.
        co_await platform::NextFrame{};
        onLoad(false);
        co_return;
    }
    // The limit works out at 44 + 600 * 192000 * 2 = 230,400,044 bytes.
    const auto request = files_.Read(*path, RecordFolder::kMostTakeBytes);
    co_await platform::WaitFor(*request);
    auto take = std::make_shared<TakePlayback::Take>();
    std::string error;
    if (!request->Succeeded() || !platform::WavReader::Decode(request->Bytes(), *take, error)) {
        log_.Error(request->Succeeded() ? path->string() + ": " + error : request->Error());
        onLoad(false);
        co_return;
    }
    take_ = std::move(take);
    onLoad(true);
}

void RecordStopSettingManager::btnExportClick() {
    if (ItemRecord != nullptr && take_ != nullptr && exportTake)
        exportTake(*ItemRecord, take_, tuning_);
}

void RecordStopSettingManager::StopPlay() {
    playback.Stop();
}

// A value within the snap range takes two passes. With 0.05 set, a drag to 0.012 moves the slider
// to 0; that change comes back here as 0, skips the snap, differs from 0.05 and is stored. A drag
// to 0.02 lies outside 0.015 and is stored as it is.
void RecordStopSettingManager::OnChangeCorrectionSlider() {
    const float value = sliderCorrection->Value();
    if (value != 0.0f && std::fabs(value) <= kCorrectionSnapSeconds && !showingRecord_ &&
        !panel->GetBool(kSteppingBool)) {
        // The slider's own change to 0 takes it from here.
        sliderCorrection->SetValue(0.0f);
        return;
    }
    if (value == corectionValue || !isCorrection)
        return;
    corectionValue = value;
    ItemRecord->correction = value;
    ShowScore();
    StartPreview();
}

std::optional<pitch::TakeScore> RecordStopSettingManager::Score() const {
    return ScoreAt(corectionValue);
}

std::optional<pitch::TakeScore> RecordStopSettingManager::ScoreAt(double correction) const {
    if (takePitch_.empty() || melody_.notes.empty())
        return std::nullopt;
    return pitch::TakeScore::Of(melody_.notes, melody_.lineStarts, takePitch_, correction);
}

// A measured score wins; failing that, a stored take shows its kept one and a new take shows
// nothing. A total of 86.6 with lines of 91.2, none and 78.5 gives "87 %" and "91 - 79", as lround
// takes halves away from zero.
void RecordStopSettingManager::ShowScore() {
    std::optional<double> total;
    std::vector<std::optional<double>> perLine;
    if (const std::optional<pitch::TakeScore> score = Score()) {
        total = score->total;
        perLine = score->lines;
    } else if (mode_ == Mode::Edit && ItemRecord != nullptr) {
        const TakeFactsStore::Facts kept = facts_.Of(ItemRecord->filePathRecorder);
        total = kept.score;
        perLine = kept.lineScores;
    }
    std::string figure;
    std::string lines;
    if (total) {
        figure = std::to_string(std::lround(*total)) + " %";
        for (const std::optional<double>& line : perLine) {
            if (!lines.empty())
                lines += ' ';
            lines += line ? std::to_string(std::lround(*line)) : "-";
        }
    }
    if (scoreText != nullptr)
        scoreText->SetText(figure);
    if (scoreLines != nullptr)
        scoreLines->SetText(lines);
}

// Scores at the record's correction, not corectionValue, because RecordStopSaveClose reads the
// slider itself and the two can differ. The kept facts are read first and written back with the
// score, so the take's tuning survives.
void RecordStopSettingManager::KeepScore(const std::string& take) {
    const std::optional<pitch::TakeScore> score = ScoreAt(ItemRecord->correction);
    if (!score || !score->total)
        return;
    TakeFactsStore::Facts facts = facts_.Of(take);
    facts.score = score->total;
    facts.lineScores = score->lines;
    if (!facts_.Set(take, facts))
        host_.showToast("The take's score could not be written");
}

// Volumes go straight to the playback, so unlike a correction they need no new start of the
// preview.
void RecordStopSettingManager::OnChangeVolMusic() {
    if (ItemRecord == nullptr)
        return;
    ItemRecord->volMidi = sliderVolMusic->Value();
    playback.SetVolumes({ItemRecord->volMidi, ItemRecord->volRecord});
}

void RecordStopSettingManager::OnChangeVolVocal() {
    if (ItemRecord == nullptr)
        return;
    ItemRecord->volRecord = sliderVolVokal->Value();
    playback.SetVolumes({ItemRecord->volMidi, ItemRecord->volRecord});
}

void RecordStopSettingManager::btnSaveOnClick() {
    if (mode_ == Mode::AfterTake) {
        RecordStopSaveClose();
        return;
    }
    EditSaveAndClose();
    if (refreshRecordList)
        refreshRecordList();
}

// The order matters: the final name is fixed, the note written, the file moved, the record and its
// facts added, and the note removed only after the store is written. If the move fails, the note
// is withdrawn and the record is not added. The panel closes in every case.
void RecordStopSettingManager::RecordStopSaveClose() {
    const std::filesystem::path temp = recorder_.TakeFile(kTempTake);
    std::error_code error;
    if (ItemRecord != nullptr && std::filesystem::exists(temp, error)) {
        ItemRecord->volMidi = sliderVolMusic->Value();
        ItemRecord->volRecord = sliderVolVokal->Value();
        // Read from the slider, since a change made before the preview first played never reached
        // the record.
        ItemRecord->correction = sliderCorrection->Value();
        ItemRecord->filePathRecorder = FreeTakeName(ItemRecord->filePathRecorder);
        // The note names the take until the store does, should the save be cut short between.
        TakeRecovery recovery(store_, folder_, log_);
        recovery.WriteNote(*ItemRecord);
        std::filesystem::rename(temp, folder_.GetFolderSaveRecord() / ItemRecord->filePathRecorder,
                                error);
        if (error) {
            recovery.RemoveNote(*ItemRecord);
            log_.Error("The take could not be saved: " + error.message());
            host_.showToast("Record Save Error!!");
        } else {
            store_.itemRecords.push_back(ItemRecord);
            // Comes before KeepScore, which reads these facts back and adds the score; afterwards
            // it would wipe the score.
            facts_.Set(ItemRecord->filePathRecorder, {tuning_});
            KeepScore(ItemRecord->filePathRecorder);
            // If the list cannot be written, the note stays and the record remains in itemRecords
            // for a later save.
            if (SaveStore()) {
                recovery.RemoveNote(*ItemRecord);
                host_.showToast("Record Save Success!!");
            }
        }
    } else {
        host_.showToast("Record Save Error!!");
    }
    Close();
}

// The name must end in ".wav", as its last four characters are cut off unchecked. With
// Record_a.wav and Record_a_2.wav in the folder the result is Record_a_3.wav.
std::string RecordStopSettingManager::FreeTakeName(const std::string& name) const {
    const std::filesystem::path folder = folder_.GetFolderSaveRecord();
    const std::string stem = name.substr(0, name.size() - std::string(".wav").size());
    std::string candidate = name;
    std::error_code error;
    for (int n = 2; std::filesystem::exists(folder / candidate, error); ++n)
        candidate = stem + "_" + std::to_string(n) + ".wav";
    return candidate;
}

bool RecordStopSettingManager::SaveStore() {
    if (store_.SaveDataRecord())
        return true;
    host_.showToast("The recordings list could not be written: it is kept until the next save");
    return false;
}

void RecordStopSettingManager::EditSaveAndClose() {
    if (ItemRecord == nullptr)
        return;
    bool saved = true;
    if (postionEdit >= 0 && static_cast<std::size_t>(postionEdit) < store_.itemRecords.size()) {
        store_.itemRecords[static_cast<std::size_t>(postionEdit)] = ItemRecord;
        KeepScore(ItemRecord->filePathRecorder);
        saved = SaveStore();
    }
    if (saved)
        host_.showToast("Record Edit Setting Success!!");
    Close();
}

// The preview is cancelled before the player's volume is restored, so it is not heard at that
// level. ItemRecord stays set, which is why btnReplayClick and btnExportClick test take_ too.
void RecordStopSettingManager::Close() {
    // A preview still waiting, or a take still loading, would play after the panel is gone.
    routines_.Stop(kLoadClip);
    playback.Cancel();
    take_ = nullptr;
    GivePlayerVolumeBack();
    discardQuestion->SetActive(false);
    panel->SetTrigger("FadeOut");
    control_.CameInFront(mode_ == Mode::AfterTake ? PosCanvas::Player : PosCanvas::ListRecord);
}

// Emptying playerVolume_ makes a second Close do nothing here and lets the next Show remember the
// volume afresh.
void RecordStopSettingManager::GivePlayerVolumeBack() {
    if (!playerVolume_)
        return;
    midiPlayer_.SetVolume(*playerVolume_);
    playerVolume_.reset();
}

void RecordStopSettingManager::btnCloseClick() {
    // Saving closes the review, so a review after a take that is still open has not saved it.
    if (mode_ == Mode::AfterTake)
        discardQuestion->SetActive(true);
    else
        Close();
}

void RecordStopSettingManager::btnDiscardClick() {
    Close();
}

void RecordStopSettingManager::btnKeepClick() {
    discardQuestion->SetActive(false);
}

// After a new take, repeated presses open the question and close it in turn, so the key alone
// never discards.
void RecordStopSettingManager::OnBackKey() {
    if (IsAskingToDiscard())
        btnKeepClick();
    else
        btnCloseClick();
}

bool RecordStopSettingManager::IsAskingToDiscard() const {
    return discardQuestion->IsActive();
}

// The slider's change does the rest: OnChangeCorrectionSlider stores the 0, updates the score and
// restarts the preview.
void RecordStopSettingManager::btnResetClick() {
    sliderCorrection->SetValue(0.0f);
}

void RecordStopSettingManager::btnReplayClick() {
    if (take_ == nullptr || ItemRecord == nullptr)
        return;
    StopPlay();
    StartPreview();
}

}  // namespace recording
