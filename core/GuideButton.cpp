/*
 * Ties a button and its label to the guide mode of the selected song. A tap hands a changed tuning
 * to the setTuning callback, and Follow shows what the control then reports, so no mode is stored
 * here.
 */
#include "core/GuideButton.h"

#include <string>
#include <utility>

#include "core/SongTuningText.h"

namespace core {

GuideButton::GuideButton(platform::ui::Button& button, platform::ui::Label& text,
                         const midi::MidiPlayer& player, const AppControl& control,
                         SetTuning setTuning)
    : button_(button),
      text_(text),
      player_(player),
      control_(control),
      setTuning_(std::move(setTuning)) {
    button_.OnClick([this] { Next(); });
}

void GuideButton::Follow() {
    const bool found = player_.MelodyChannel().has_value();
    const std::string text = found ? GuideText(control_.Tuning().guide) : kNoMelodyFound;
    // Runs every frame, so the widgets are touched only when something differs.
    if (text_.Text() != text)
        text_.SetText(text);
    if (button_.IsInteractable() != found)
        button_.SetInteractable(found);
}

void GuideButton::Next() {
    // The button's state dates from the last Follow, so the player is asked again.
    if (!player_.MelodyChannel())
        return;
    // Changes a copy of the whole tuning, which keeps its other settings.
    midi::SongTuning tuning = control_.Tuning();
    tuning.guide = After(tuning.guide);
    setTuning_(tuning);
    Follow();
}

midi::GuideMode GuideButton::After(midi::GuideMode mode) {
    switch (mode) {
        case midi::GuideMode::AsWritten:
            return midi::GuideMode::Louder;
        case midi::GuideMode::Louder:
            return midi::GuideMode::Off;
        case midi::GuideMode::Off:
            break;
    }
    return midi::GuideMode::AsWritten;
}

}  // namespace core
