#pragma once

#include <functional>

#include "core/AppControl.h"
#include "midi/MidiPlayer.h"
#include "midi/SongTuning.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace core {

// The player's guide control: it says how the selected song's melody plays ("Melody", "Melody
// louder", "No melody") and a tap moves on to the next of the three. While the song last played
// has no melody channel it says "No melody found" and takes no tap.
class GuideButton {
public:
    static constexpr const char* kNoMelodyFound = "No melody found";
    using SetTuning = std::function<void(const midi::SongTuning&)>;

    GuideButton(platform::ui::Button& button, platform::ui::Label& text,
                const midi::MidiPlayer& player, const AppControl& control, SetTuning setTuning);
    GuideButton(const GuideButton&) = delete;
    GuideButton& operator=(const GuideButton&) = delete;

    // Every frame: shows the selected song's guide, or that its melody was not found.
    void Follow();
    // The tap.
    void Next();
    // As written, louder, off, and round again.
    static midi::GuideMode After(midi::GuideMode mode);

private:
    platform::ui::Button& button_;
    platform::ui::Label& text_;
    const midi::MidiPlayer& player_;
    const AppControl& control_;
    SetTuning setTuning_;
};

}  // namespace core
