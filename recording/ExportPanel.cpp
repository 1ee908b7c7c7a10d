/*
 * Carries a take from a saved record or from the review through the save dialog into an ExportJob,
 * and shows its progress and result. ExportRecord has LoadTake read and decode the stored sound
 * first, then joins the path of ExportTake, which asks for a file; OnChosen settles the format and
 * starts the job, and OnDone closes the card. The job can become busy while a file loads or the
 * dialog is open, so it is checked at each stage. The dialog's choice is an index into formats_,
 * which ExportTake fills before asking.
 */
#include "recording/ExportPanel.h"

#include <algorithm>
#include <utility>

#include "platform/WavReader.h"
#include "platform/sndfile/SoundFileWriter.h"
#include "recording/RecordExport.h"

namespace recording {

namespace {
const std::string kLoad = "ExportLoadTake";
constexpr int kChannels = 2;
}  // namespace

// job_ reads settings_, not the moved-from parameter; this works because settings_ is declared
// before job_ and so is initialised first.
ExportPanel::ExportPanel(platform::FrameLoop& loop, platform::FileRequests& files,
                         const RecordFolder& folder, core::AppControl& control, platform::Log& log,
                         shell::AppHost& host, platform::SaveDialog& dialog, Settings settings)
    : files_(files),
      folder_(folder),
      control_(control),
      log_(log),
      host_(host),
      dialog_(dialog),
      settings_(std::move(settings)),
      job_(loop, log, settings_.inBackground),
      routines_(loop) {}

void ExportPanel::ExportRecord(std::shared_ptr<const ItemRecord> record,
                               const midi::SongTuning& tuning) {
    if (job_.Running()) {
        host_.showToast(kBusy);
        return;
    }
    routines_.Start(kLoad, LoadTake(std::move(record), tuning));
}

// The record and the tuning are taken by value, so the coroutine keeps its own hold on them across
// the wait for the file.
platform::Routine ExportPanel::LoadTake(std::shared_ptr<const ItemRecord> record,
                                        midi::SongTuning tuning) {
    const auto path = folder_.TakePath(record->filePathRecorder);
    if (!path) {
        log_.Error("The record names no take in the recordings folder: " +
                   record->filePathRecorder);
        host_.showToast(kNoTake);
        co_return;
    }
    const auto request = files_.Read(*path, RecordFolder::kMostTakeBytes);
    co_await platform::WaitFor(*request);
    auto voice = std::make_shared<TakePlayback::Take>();
    std::string error;
    // Decoding is tried only after a successful read, so `error` holds the decoder's reason and a
    // failed read is logged with the request's own error.
    if (!request->Succeeded() || !platform::WavReader::Decode(request->Bytes(), *voice, error)) {
        log_.Error(request->Succeeded() ? path->string() + ": " + error : request->Error());
        host_.showToast(kNoTake);
        co_return;
    }
    ExportTake(*record, std::move(voice), tuning);
}

void ExportPanel::ExportTake(const ItemRecord& record,
                             std::shared_ptr<const TakePlayback::Take> voice,
                             const midi::SongTuning& tuning) {
    if (job_.Running()) {
        host_.showToast(kBusy);
        return;
    }
    formats_ = platform::SoundFileWriter::Available(sampleRate_, kChannels);
    if (formats_.empty()) {
        host_.showToast(std::string(kFailed) + "no sound file format can be written here");
        return;
    }
    std::vector<platform::SaveDialog::Choice> choices;
    for (const auto format : formats_)
        choices.push_back({std::string(platform::SoundFileWriter::Name(format)),
                           std::string(platform::SoundFileWriter::Extension(format))});
    // The suggested name takes the first format's ending. The handler holds copies of the record
    // and the tuning and shares the voice, so it does not depend on the caller's references.
    dialog_.Ask(kDialogTitle, settings_.musicFolder / RecordExport::FileNameOf(record, formats_[0]),
                choices,
                [this, record, voice = std::move(voice), tuning](
                    std::optional<std::filesystem::path> file, int choice) {
                    // Without a file nothing is started and no toast is shown.
                    if (file)
                        OnChosen(record, voice, tuning, std::move(*file), choice);
                });
}

// A choice outside the list is clamped: with three formats, -1 gives the first and 7 the third.
// This needs formats_ to be non-empty, which ExportTake checks before it asks.
void ExportPanel::OnChosen(const ItemRecord& record,
                           std::shared_ptr<const TakePlayback::Take> voice,
                           const midi::SongTuning& tuning, std::filesystem::path file, int choice) {
    // The file's own ending picks the format; a name without a known one gets the choice's.
    auto format = formats_[static_cast<std::size_t>(
        std::clamp(choice, 0, static_cast<int>(formats_.size()) - 1))];
    bool named = false;
    for (const auto offered : formats_) {
        if (file.extension() == "." + std::string(platform::SoundFileWriter::Extension(offered))) {
            format = offered;
            named = true;
        }
    }
    // Appended, not replaced, so a dot within the name survives: if the chosen format's ending is
    // "flac", "Song.v2" becomes "Song.v2.flac".
    if (!named)
        file += "." + std::string(platform::SoundFileWriter::Extension(format));
    TakeExport::Take take = RecordExport::TakeOf(record, std::move(voice),
                                                 control_.GetBytesFromRes(record.fileMidi), tuning);
    const TakeExport::Target target{
        .path = file, .format = format, .tags = RecordExport::TagsOf(record)};
    if (fileName)
        fileName->SetText(file.filename().string());
    const bool started = job_.Start(
        settings_.soundFont, sampleRate_, std::move(take), target,
        [this](double done) {
            if (progressBar)
                progressBar->SetFillAmount(static_cast<float>(done));
        },
        [this, file](ExportJob::Outcome outcome, const std::string& error) {
            OnDone(file, outcome, error);
        });
    // Showing the card after Start still comes before OnDone hides it, since the job reports its
    // end on a later frame even when it mixes within Start.
    if (started)
        ShowCard(true);
    else
        host_.showToast(kBusy);
}

void ExportPanel::OnDone(const std::filesystem::path& file, ExportJob::Outcome outcome,
                         const std::string& error) {
    ShowCard(false);
    switch (outcome) {
        case ExportJob::Outcome::kDone:
            host_.showToast(kDone + file.string());
            break;
        case ExportJob::Outcome::kCancelled:
            host_.showToast(kCancelled);
            break;
        case ExportJob::Outcome::kFailed:
            log_.Error("Export of " + file.string() + " failed: " + error);
            host_.showToast(kFailed + error);
            break;
    }
}

// The bar is emptied on showing and on hiding, so a new export does not open with the last one's
// amount. Both elements may be null.
void ExportPanel::ShowCard(bool shown) {
    if (progressBar)
        progressBar->SetFillAmount(0.0f);
    if (card)
        card->SetActive(shown);
}

}  // namespace recording
