#pragma once

#include <functional>
#include <string>

#include "platform/AddressOpener.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/ui/Element.h"

namespace shell {

// A rating popup: its rate button notes that the user chose to rate and opens the app's page in
// the store; both it and the close button remove the popup, which is not used again.
class RateUsPopUpScript {
public:
    static constexpr const char* kChoseToRateKey = "CekDialogRate";
    static constexpr int kChoseToRate = -5;
    static constexpr const char* kStorePage = "market://details?id=";

    RateUsPopUpScript(platform::KeyValueStore& preferences, AddressOpener& addresses,
                      platform::Log& log, std::string applicationIdentifier);

    // Set by the screen design: the popup's own element.
    platform::ui::Element* popup = nullptr;

    // Keeps what runs once the popup is closed.
    void SetUp(std::function<void()> closed) { onClosed = std::move(closed); }
    // The rate button.
    void OnRate();
    // The close button: removes the popup, then runs `onClosed`.
    void DestroyBase();

    std::function<void()> onClosed;

private:
    void OpenStorePage();

    platform::KeyValueStore& preferences_;
    AddressOpener& addresses_;
    platform::Log& log_;
    std::string applicationIdentifier_;
};

}  // namespace shell
