/*
 * Polls the player on every frame-loop update and touches the widgets only when its state differs
 * from the last one seen.
 */
#include "browse/BtnPlayHandler.h"

namespace browse {

BtnPlayHandler::BtnPlayHandler(platform::FrameLoop& loop, const midi::MidiPlayer& player)
    : loop_(loop), mIDIPlayer_(player) {
    update_ = loop_.AddUpdate([this](double) { Update(); });
}

BtnPlayHandler::~BtnPlayHandler() {
    loop_.RemoveUpdate(update_);
}

void BtnPlayHandler::Update() {
    const bool playing = mIDIPlayer_.IsPlaying();
    // isPlaying starts false, so an idle player leaves the design's icon untouched.
    if (playing == isPlaying)
        return;
    isPlaying = playing;
    imageBtn->SetPicture(playing ? imgPause : imgPlay);
    if (btnDown != nullptr)
        btnDown->SetActive(playing);
    anim1->SetBool("Play", playing);
    anim2->SetBool("Play", playing);
}

}  // namespace browse
