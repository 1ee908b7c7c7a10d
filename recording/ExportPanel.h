#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/AppControl.h"
#include "platform/FileRequests.h"
#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/Routines.h"
#include "platform/SaveDialog.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "recording/ExportJob.h"
#include "recording/ItemRecord.h"
#include "recording/RecordFolder.h"
#include "shell/AppHost.h"

namespace recording {

// The export of a take with its song to a sound file, from the review card and from a row of
// the recordings list: the save dialog asks where, offering the formats the installed sound
// file library writes (FLAC first) under "<title> - <yyyy-MM-dd>" in the music folder; a card
// shows the mix's progress with a cancel while it is made off the main thread; a toast tells
// where the file went, or why there is none.
class ExportPanel {
public:
    static constexpr const char* kDialogTitle = "Export the take";
    static constexpr const char* kDone = "Exported to ";
    static constexpr const char* kFailed = "The take could not be exported: ";
    static constexpr const char* kCancelled = "The export was cancelled";
    static constexpr const char* kBusy = "An export is still running";
    static constexpr const char* kNoTake = "The take could not be read";

    struct Settings {
        std::string soundFont = KARAOKE_DEFAULT_SOUNDFONT;
        // Where the dialog first looks.
        std::filesystem::path musicFolder;
        // Off, the mix is made on the main thread, so that every run of a world is alike.
        bool inBackground = true;
    };

    ExportPanel(platform::FrameLoop& loop, platform::FileRequests& files,
                const RecordFolder& folder, core::AppControl& control, platform::Log& log,
                shell::AppHost& host, platform::SaveDialog& dialog, Settings settings);
    ExportPanel(const ExportPanel&) = delete;
    ExportPanel& operator=(const ExportPanel&) = delete;

    // Set by the screen design: the card, the file's name on it and its progress bar.
    platform::ui::Element* card = nullptr;
    platform::ui::Label* fileName = nullptr;
    platform::ui::Image* progressBar = nullptr;

    // The mix is made at the output's rate, as the preview plays; 48000 Hz before there is one.
    void SetSampleRate(int sampleRate) { sampleRate_ = sampleRate; }

    // Exports a saved recording's take under its stored settings and the tuning it was sung to.
    void ExportRecord(std::shared_ptr<const ItemRecord> record, const midi::SongTuning& tuning);
    // Exports the take under review, under the record's settings as they are now.
    void ExportTake(const ItemRecord& record, std::shared_ptr<const TakePlayback::Take> voice,
                    const midi::SongTuning& tuning);
    // The card's cancel: the export stops and leaves no file.
    void btnCancelClick() { job_.Cancel(); }
    bool Exporting() const { return job_.Running(); }

private:
    platform::Routine LoadTake(std::shared_ptr<const ItemRecord> record, midi::SongTuning tuning);
    void OnChosen(const ItemRecord& record, std::shared_ptr<const TakePlayback::Take> voice,
                  const midi::SongTuning& tuning, std::filesystem::path file, int choice);
    void OnDone(const std::filesystem::path& file, ExportJob::Outcome outcome,
                const std::string& error);
    void ShowCard(bool shown);

    platform::FileRequests& files_;
    const RecordFolder& folder_;
    core::AppControl& control_;
    platform::Log& log_;
    shell::AppHost& host_;
    platform::SaveDialog& dialog_;
    Settings settings_;
    int sampleRate_ = 48000;
    std::vector<platform::SoundFileWriter::Format> formats_;
    ExportJob job_;
    // Last, so that a take load ends before what it uses goes away.
    platform::Routines routines_;
};

}  // namespace recording
