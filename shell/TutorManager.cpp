/*
 * Hands the follow-up tween to the one before it as a callback, so opening and closing run in
 * steps.
 */
#include "shell/TutorManager.h"

void TutorManager::Show() {
    // A zero duration collapses both hints before the overlay grows.
    tweens_.Scale(*pop1, 0.0f, 0.0);
    tweens_.Scale(*pop2, 0.0f, 0.0);
    tweens_.Scale(*overlay, 1.0f, 0.1);
    tweens_.Fill(*overlay, 1.0f, 1.0, [this] { tweens_.Scale(*pop1, 1.0f, 0.3); });
}

void TutorManager::btnPop1Click() {
    tweens_.Scale(*pop1, 0.0f, 0.3);
    tweens_.Scale(*pop2, 1.0f, 0.3);
}

void TutorManager::btnPop2Click() {
    tweens_.Scale(*pop2, 0.0f, 0.3, [this] {
        tweens_.Fade(*overlay, 1.0f, 0.3, [this] { tweens_.Scale(*overlay, 0.0f, 0.05); });
    });
}
