#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/ui/Element.h"
#include "platform/ui/Label.h"

namespace shell {

// What the app could not set up for this run, said on the home screen in one line each: what
// is wrong and the one thing to do about it. The notice comes at the scene's start, or at once
// for a problem found later, stays until it is closed, and comes again at every play that the
// missing SoundFont stops.
class SetupNotice {
public:
    static std::string NoSoundFont(const std::string& soundFont);
    static std::string UnreadableSoundFont(const std::string& soundFont);
    static std::string NoSoundOutput();
    static std::string DataFolderNotWritable(const std::filesystem::path& folder);

    // True when a file can be made, written and removed in `folder` (which is made where
    // missing); otherwise false with the reason in `error`.
    static bool CanWrite(const std::filesystem::path& folder, std::string& error);

    explicit SetupNotice(platform::Log& log) : log_(log) {}

    // Set by the screen design: the notice and its text.
    platform::ui::Element* notice = nullptr;
    platform::ui::Label* text = nullptr;

    // The checks, each told once a run.
    void CheckDataFolder(const std::filesystem::path& folder);
    void SoundFontLoaded(const std::string& soundFont, bool loaded);
    void SoundOutput(bool plays);

    // The scene's start: hides the notice, or shows it when a check found a problem.
    void Start();
    // The notice's close button.
    void Close();
    // The MIDI player dropped a play request: said again when the SoundFont is the cause.
    void PlayDropped();

    // The problems found, one line each, in the order found.
    const std::vector<std::string>& Problems() const { return problems_; }

private:
    void Add(std::string problem);
    void Show();

    platform::Log& log_;
    std::vector<std::string> problems_;
    bool noSoundFont_ = false;
    bool started_ = false;
};

}  // namespace shell
