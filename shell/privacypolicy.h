#pragma once

#include <string>

#include "platform/AddressOpener.h"
#include "platform/KeyValueStore.h"
#include "platform/ui/Element.h"

// The privacy-policy consent panel: until the user accepts it once, it is shown at every
// (n + 1)-th start of its scene, n being `showRateAfterGameOver`; its policy button opens the
// policy page.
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

    // The scene's start.
    void Start();
    // The panel's policy button.
    void PPbtn();
    // The panel's accept button.
    void accept();

    int PPpanel = 0;
    // Starts counted since the panel was last shown.
    int gamesPlayed = 0;

private:
    platform::KeyValueStore& preferences_;
    AddressOpener& addresses_;
};
