#pragma once

#include <string>

#include "midi/MidiPlayer.h"
#include "platform/FrameLoop.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"

namespace browse {

// A play/pause button that mirrors the MIDI player wherever it is placed: on each change of
// the player's playing state it swaps its icon, shows or hides `btnDown` and sets the boolean
// "Play" of its two animations.
class BtnPlayHandler {
public:
    BtnPlayHandler(platform::FrameLoop& loop, const midi::MidiPlayer& player);
    BtnPlayHandler(const BtnPlayHandler&) = delete;
    BtnPlayHandler& operator=(const BtnPlayHandler&) = delete;
    ~BtnPlayHandler();

    // Set by the screen design; `btnDown` may be absent.
    std::string imgPlay;
    std::string imgPause;
    platform::ui::Image* imageBtn = nullptr;
    platform::ui::Element* btnDown = nullptr;
    platform::ui::Animator* anim1 = nullptr;
    platform::ui::Animator* anim2 = nullptr;

    bool isPlaying = false;

private:
    void Update();

    platform::FrameLoop& loop_;
    const midi::MidiPlayer& mIDIPlayer_;
    platform::UpdateHandle update_ = 0;
};

}  // namespace browse
