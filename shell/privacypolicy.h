#pragma once

#include <functional>
#include <string>

#include "platform/AddressOpener.h"
#include "platform/KeyValueStore.h"
#include "platform/ui/Element.h"

namespace shell {

// The privacy-policy consent panel: until the user accepts it once, it is shown at every
// (n + 1)-th start of its scene, n being `showRateAfterGameOver`; its policy button opens the
// policy page. The back key closes it for this start only.
class privacypolicy {
public:
    static constexpr const char* kAcceptedKey = "PPPanel";
    static constexpr const char* kStartCountKey = "GamesPlayed";
    static constexpr const char* kDefaultAddress = "https://karaoke.example.org/privacy-policy";

    privacypolicy(platform::KeyValueStore& preferences, AddressOpener& addresses)
        : preferences_(preferences), addresses_(addresses) {}

    // Set by the screen design.
    platform::ui::Element* Privacypolicypanel = nullptr;
    int showRateAfterGameOver = 0;
    // The policy page; a setting.
    std::string ppUrl = kDefaultAddress;
    // Run once the panel has gone, accepted or closed.
    std::function<void()> onClosed;

    // The scene's start.
    void Start();
    // The panel's policy button.
    void PPbtn();
    // The panel's accept button.
    void accept();
    // The back key on the panel: it goes without being accepted, so it comes again at the
    // next start that the count chooses.
    void Close();
    bool IsShown() const { return Privacypolicypanel != nullptr && Privacypolicypanel->IsActive(); }

    int PPpanel = 0;
    // Starts counted since the panel was last shown.
    int gamesPlayed = 0;

private:
    void Hide();

    platform::KeyValueStore& preferences_;
    AddressOpener& addresses_;
};

}  // namespace shell
