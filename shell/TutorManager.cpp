/*
 * Runs the overlay as tweens whose completion callbacks start the next step, while stage_ tells
 * Advance() which button's step the back key takes.
 */
#include "shell/TutorManager.h"

namespace shell {

void TutorManager::Show() {
    stage_ = Stage::FirstHint;
    tweens_.Scale(*pop1, 0.0f, 0.0);
    tweens_.Scale(*pop2, 0.0f, 0.0);
    tweens_.Scale(*overlay, 1.0f, 0.1);
    tweens_.Fill(*overlay, 1.0f, 1.0, [this] {
        // The back key may have gone on to the second hint while the picture filled.
        if (stage_ == Stage::FirstHint)
            tweens_.Scale(*pop1, 1.0f, 0.3);
    });
}

void TutorManager::btnPop1Click() {
    stage_ = Stage::SecondHint;
    tweens_.Scale(*pop1, 0.0f, 0.3);
    tweens_.Scale(*pop2, 1.0f, 0.3);
}

void TutorManager::btnPop2Click() {
    // Set before the tweens start, so Advance() does nothing until the last of the three nested
    // callbacks sets Hidden.
    stage_ = Stage::Closing;
    tweens_.Scale(*pop2, 0.0f, 0.3, [this] {
        tweens_.Fade(*overlay, 1.0f, 0.3, [this] {
            tweens_.Scale(*overlay, 0.0f, 0.05, [this] { stage_ = Stage::Hidden; });
        });
    });
}

void TutorManager::Advance() {
    if (stage_ == Stage::FirstHint)
        btnPop1Click();
    else if (stage_ == Stage::SecondHint)
        btnPop2Click();
}

}  // namespace shell
