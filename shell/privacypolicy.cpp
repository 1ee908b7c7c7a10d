/*
 * Counts scene starts in the preferences until acceptance is stored, and shows the consent panel
 * when the count passes its limit. Both ways out end in Hide(), which runs onClosed after the
 * panel is inactive.
 */
#include "shell/privacypolicy.h"

#include "platform/Counting.h"

namespace shell {

void privacypolicy::Start() {
    PPpanel = preferences_.GetInt(kAcceptedKey);
    gamesPlayed = preferences_.GetInt(kStartCountKey);
    if (PPpanel != 0)
        return;
    gamesPlayed = platform::OneMore(gamesPlayed);
    if (gamesPlayed > showRateAfterGameOver) {
        gamesPlayed = 0;
        Privacypolicypanel->SetActive(true);
    }
    preferences_.SetInt(kStartCountKey, gamesPlayed);
}

void privacypolicy::PPbtn() {
    addresses_.Open(ppUrl);
}

void privacypolicy::accept() {
    PPpanel = 1;
    preferences_.SetInt(kAcceptedKey, 1);
    Hide();
}

void privacypolicy::Close() {
    // Without this check, closing an absent panel would still run onClosed.
    if (IsShown())
        Hide();
}

void privacypolicy::Hide() {
    Privacypolicypanel->SetActive(false);
    if (onClosed)
        onClosed();
}

}  // namespace shell
