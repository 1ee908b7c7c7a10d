/*
 * Collects start-up problems and shows them to the user in one notice. The checks may run before
 * or after Start: Add keeps each problem, and only after Start does a new one appear at once.
 * Start shows what has gathered or hides the notice. Closing hides it without forgetting, so
 * PlayDropped can bring the whole list back.
 */
#include "shell/SetupNotice.h"

#include <fstream>
#include <random>
#include <system_error>

namespace shell {

std::string SetupNotice::NoSoundFont(const std::string& soundFont) {
    return "No SoundFont at " + soundFont +
           ": songs cannot play. Install timgm6mb-soundfont or start with --soundfont FILE.";
}

std::string SetupNotice::UnreadableSoundFont(const std::string& soundFont) {
    return "The SoundFont " + soundFont +
           " cannot be read: songs cannot play. Start with --soundfont FILE, an SF2 or SF3 file.";
}

std::string SetupNotice::NoSoundOutput() {
    return "No sound server answers: songs play silently. Start PulseAudio or PipeWire (see the "
           "README).";
}

std::string SetupNotice::DataFolderNotWritable(const std::filesystem::path& folder) {
    return "The data folder " + folder.string() +
           " cannot be written: takes and settings are not kept. Start with --data DIR on a "
           "writable disk.";
}

// Tries a real write and removal instead of reading permissions; on failure error holds the path
// and the reason.
bool SetupNotice::CanWrite(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = folder.string() + ": " + ec.message();
        return false;
    }
    // A name of its own, so that two runs on one folder do not remove each other's probe.
    const std::filesystem::path probe =
        folder / (".write-check-" + std::to_string(std::random_device{}()));
    bool written = false;
    {
        std::ofstream file(probe, std::ios::binary | std::ios::trunc);
        // Flushed here so that a full disk shows up now, while the result can still be read, not
        // in the destructor.
        written = file && (file << "ok") && file.flush();
    }
    // Runs after the block has closed the file, and also after a failed write, so no half-written
    // probe stays behind.
    const bool removed = std::filesystem::remove(probe, ec);
    if (!written) {
        error = folder.string() + ": a file cannot be written there";
        return false;
    }
    if (!removed) {
        error = probe.string() + ": " + (ec ? ec.message() : "cannot be removed");
        return false;
    }
    return true;
}

void SetupNotice::CheckDataFolder(const std::filesystem::path& folder) {
    std::string error;
    if (CanWrite(folder, error))
        return;
    log_.Error("the data folder cannot be written: " + error);
    Add(DataFolderNotWritable(folder));
}

void SetupNotice::SoundFontLoaded(const std::string& soundFont, bool loaded) {
    if (loaded)
        return;
    noSoundFont_ = true;
    std::error_code ec;
    // The error code keeps exists from throwing; a path that cannot be examined counts as missing.
    Add(std::filesystem::exists(soundFont, ec) ? UnreadableSoundFont(soundFont)
                                               : NoSoundFont(soundFont));
}

void SetupNotice::SoundOutput(bool plays) {
    if (!plays)
        Add(NoSoundOutput());
}

void SetupNotice::Start() {
    started_ = true;
    if (problems_.empty())
        notice->SetActive(false);
    else
        Show();
}

void SetupNotice::Close() {
    notice->SetActive(false);
}

void SetupNotice::PlayDropped() {
    // Only a missing or unreadable SoundFont brings the notice back; silent output alone does not.
    if (noSoundFont_ && started_)
        Show();
}

void SetupNotice::Add(std::string problem) {
    problems_.push_back(std::move(problem));
    if (started_)
        Show();
}

void SetupNotice::Show() {
    std::string lines;
    for (const std::string& problem : problems_)
        lines += (lines.empty() ? "" : "\n") + problem;
    text->SetText(lines);
    notice->SetActive(true);
}

}  // namespace shell
