#include "recording/RecordStopSettingManager.h"

#include <cmath>
#include <cstdio>
#include <system_error>

#include "platform/Mixer.h"

namespace {

const std::string kPlayWithCorrection = "PlayWithCorrection";
const std::string kCheckOnStop = "CheckOnStop";
const std::string kLoadClip = "LoadClip";

int TwelveHour(int hour) {
    const int h = hour % 12;
    return h == 0 ? 12 : h;
}

}  // namespace

RecordStopSettingManager::RecordStopSettingManager(
    MicrophoneRecorder& recorder, RecordingsStore& store, const RecordFolder& folder,
    platform::FileRequests& files, platform::FrameLoop& loop, midi::MidiPlayer& midiPlayer,
    AppControl& control, platform::Log& log, const SongSelection& selection, AppHost& host)
    : midiPlayer(midiPlayer),
      recorder_(recorder),
      store_(store),
      folder_(folder),
      files_(files),
      control_(control),
      log_(log),
      selection_(selection),
      host_(host),
      routines_(loop) {}

void RecordStopSettingManager::AttachSound(platform::AudioEngine& engine) {
    engine_ = &engine;
    currentAudioSource = std::make_unique<platform::VoicePlayer>(engine);
}

void RecordStopSettingManager::OnStopRecorder() {
    recorder_.StopRecording(kTempTake,
                            [this](std::shared_ptr<const platform::WavReader::Sound> take,
                                   const std::string&) { OnTake(std::move(take)); });
}

void RecordStopSettingManager::OnTake(std::shared_ptr<const platform::WavReader::Sound> take) {
    if (take == nullptr || currentAudioSource == nullptr)
        return;
    StopPlay();
    std::string error;
    if (!currentAudioSource->SetTake(std::move(take), error)) {
        log_.Error("The take cannot be played: " + error);
        return;
    }
    Show(-1, nullptr);
}

void RecordStopSettingManager::Show(int index, std::shared_ptr<Record> itemR) {
    postionEdit = index;
    isCorrection = false;
    std::shared_ptr<Record> record = std::move(itemR);
    if (record != nullptr) {
        ShowEdit(record);
    } else {
        if (!ShowAfterTake())
            return;
        record = ItemRecord;
    }
    ItemRecord = record;
    sliderVolVokal->SetValue(record->volRecord);
    sliderVolMusic->SetValue(record->volMidi);
    sliderCorrection->SetValue(record->correction);
    midiPlayer.SetVolume(record->volMidi);
    if (currentAudioSource)
        currentAudioSource->SetVolume(record->volRecord);
    corectionValue = record->correction;
    panel->SetTrigger("FadeIn");
}

void RecordStopSettingManager::ShowEdit(const std::shared_ptr<Record>& record) {
    control_.CameInFront(PosCanvas::EditPanel);
    titleEdit->SetText(kTitleEdit);
    routines_.Start(kLoadClip, LoadClip(record->filePathRecorder, [this](bool loaded) {
                        if (!loaded) {
                            host_.showToast("Record item error!!");
                            Close();
                            return;
                        }
                        StopPlay();
                        StartPreview();
                    }));
}

bool RecordStopSettingManager::ShowAfterTake() {
    if (selection_.itemSelected() == nullptr) {
        host_.showToast("Record Error!!");
        Close();
        return false;
    }
    control_.CameInFront(PosCanvas::StopPanel);
    ItemRecord = NewRecordOfSelectedSong();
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

void RecordStopSettingManager::StartPreview() {
    routines_.Start(kPlayWithCorrection, PlayWithCorrection());
}

platform::Routine RecordStopSettingManager::PlayWithCorrection() {
    co_await platform::WaitSeconds{1.0};
    StopPlay();
    if (ItemRecord == nullptr || currentAudioSource == nullptr)
        co_return;
    const float c = corectionValue;
    platform::VoicePlayer& voice = *currentAudioSource;
    // The stream due first is placed a lead ahead of the clock; the other one, placed when its
    // wait ends, lands exactly the correction later on the same clock.
    const std::int64_t base = engine_->GetMixer().Clock() + engine_->StartLeadFrames();
    const std::int64_t offset = std::llround(std::fabs(c) * engine_->SampleRate());
    if (c == 0.0f) {
        PlayMusicAt(base);
        voice.StartAt(base);
    } else if (c > 0.0f) {
        if (voice.IsPlaying())
            voice.Stop();
        voice.StartAt(base);
        co_await platform::WaitSeconds{c};
        PlayMusicAt(base + offset);
    } else {
        if (voice.IsPlaying())
            voice.Stop();
        PlayMusicAt(base);
        co_await platform::WaitSeconds{-c};
        voice.StartAt(base + offset);
    }
    routines_.Start(kCheckOnStop, CheckOnStop());
    isCorrection = true;
}

void RecordStopSettingManager::PlayMusicAt(std::int64_t frame) {
    const auto bytes = control_.GetBytesFromRes(ItemRecord->fileMidi);
    if (!bytes) {
        log_.Warning("The preview plays no music: the song " + ItemRecord->fileMidi +
                     " has no bytes");
        return;
    }
    midiPlayer.PlayAt(*bytes, frame);
}

platform::Routine RecordStopSettingManager::CheckOnStop() {
    for (;;) {
        co_await platform::WaitSeconds{0.5};
        if (currentAudioSource->IsPlaying() != midiPlayer.IsPlaying()) {
            StopPlay();
            co_return;
        }
    }
}

platform::Routine RecordStopSettingManager::LoadClip(std::string fileNameFull,
                                                     std::function<void(bool)> onLoad) {
    const auto path = folder_.TakePath(fileNameFull);
    if (!path || currentAudioSource == nullptr) {
        log_.Error(path ? "The take cannot be played before the sound is ready"
                        : "The record names no take in the recordings folder: " + fileNameFull);
        // On a later frame, as a read that fails, so the panel has opened before it closes.
        co_await platform::NextFrame{};
        onLoad(false);
        co_return;
    }
    const auto request = files_.Read(*path);
    co_await platform::WaitFor(*request);
    if (!request->Succeeded()) {
        log_.Error(request->Error());
        onLoad(false);
        co_return;
    }
    auto take = std::make_shared<platform::WavReader::Sound>();
    std::string error;
    if (!platform::WavReader::Decode(request->Bytes(), *take, error) ||
        !currentAudioSource->SetTake(std::move(take), error)) {
        // The file is there but holds no playable take: the panel stays without a preview.
        log_.Warning(path->string() + ": " + error);
        co_return;
    }
    onLoad(true);
}

void RecordStopSettingManager::StopPlay() {
    if (currentAudioSource && currentAudioSource->IsPlaying())
        currentAudioSource->Stop();
    midiPlayer.Stop();
    routines_.Stop(kCheckOnStop);
}

void RecordStopSettingManager::OnChangeCorrectionSlider() {
    const float value = sliderCorrection->Value();
    if (value == corectionValue || !isCorrection)
        return;
    corectionValue = value;
    ItemRecord->correction = value;
    StartPreview();
}

void RecordStopSettingManager::OnChangeVolMusic() {
    if (ItemRecord == nullptr)
        return;
    ItemRecord->volMidi = sliderVolMusic->Value();
    midiPlayer.SetVolume(ItemRecord->volMidi);
}

void RecordStopSettingManager::OnChangeVolVocal() {
    if (ItemRecord == nullptr)
        return;
    ItemRecord->volRecord = sliderVolVokal->Value();
    if (currentAudioSource)
        currentAudioSource->SetVolume(ItemRecord->volRecord);
}

bool RecordStopSettingManager::IsAfterTake() const {
    return titleEdit->Text() == kTitleAfterTake;
}

void RecordStopSettingManager::btnSaveOnClick() {
    if (IsAfterTake()) {
        RecordStopSaveClose();
        return;
    }
    EditSaveAndClose();
    if (refreshRecordList)
        refreshRecordList();
}

void RecordStopSettingManager::RecordStopSaveClose() {
    const std::filesystem::path temp = recorder_.TakeFile(kTempTake);
    std::error_code error;
    if (ItemRecord != nullptr && std::filesystem::exists(temp, error)) {
        ItemRecord->volMidi = sliderVolMusic->Value();
        ItemRecord->volRecord = sliderVolVokal->Value();
        ItemRecord->correction = sliderCorrection->Value();
        ItemRecord->filePathRecorder = FreeTakeName(ItemRecord->filePathRecorder);
        std::filesystem::rename(temp, folder_.GetFolderSaveRecord() / ItemRecord->filePathRecorder,
                                error);
        if (error) {
            log_.Error("The take could not be saved: " + error.message());
            host_.showToast("Record Save Error!!");
        } else {
            store_.itemRecords.push_back(ItemRecord);
            SaveStore();
            host_.showToast("Record Save Success!!");
        }
    } else {
        host_.showToast("Record Save Error!!");
    }
    Close();
}

std::string RecordStopSettingManager::FreeTakeName(const std::string& name) const {
    const std::filesystem::path folder = folder_.GetFolderSaveRecord();
    const std::string stem = name.substr(0, name.size() - std::string(".wav").size());
    std::string candidate = name;
    std::error_code error;
    for (int n = 2; std::filesystem::exists(folder / candidate, error); ++n)
        candidate = stem + "_" + std::to_string(n) + ".wav";
    return candidate;
}

void RecordStopSettingManager::SaveStore() {
    if (!store_.SaveDataRecord())
        host_.showToast("The recordings list could not be written: it is kept until the next save");
}

void RecordStopSettingManager::EditSaveAndClose() {
    if (ItemRecord == nullptr)
        return;
    if (postionEdit >= 0 && static_cast<std::size_t>(postionEdit) < store_.itemRecords.size()) {
        store_.itemRecords[static_cast<std::size_t>(postionEdit)] = ItemRecord;
        SaveStore();
    }
    routines_.Stop(kCheckOnStop);
    host_.showToast("Record Edit Setting Success!!");
    Close();
}

void RecordStopSettingManager::Close() {
    // A preview still waiting, or a take still loading, would play after the panel is gone.
    routines_.Stop(kPlayWithCorrection);
    routines_.Stop(kLoadClip);
    StopPlay();
    panel->SetTrigger("FadeOut");
    control_.CameInFront(IsAfterTake() ? PosCanvas::Player : PosCanvas::ListRecord);
}
