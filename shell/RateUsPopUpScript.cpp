/*
 * Handles the two buttons of a rating popup: the rate button's path stores the choice, tries the
 * store page and then ends in the close button's own path, so a set onClosed runs after either.
 */
#include "shell/RateUsPopUpScript.h"

#include <exception>
#include <utility>

namespace shell {

RateUsPopUpScript::RateUsPopUpScript(platform::KeyValueStore& preferences, AddressOpener& addresses,
                                     platform::Log& log, std::string applicationIdentifier)
    : preferences_(preferences),
      addresses_(addresses),
      log_(log),
      applicationIdentifier_(std::move(applicationIdentifier)) {}

void RateUsPopUpScript::OnRate() {
    // Stored before the store page is opened, so the choice is kept even when opening fails.
    preferences_.SetInt(kChoseToRateKey, kChoseToRate);
    OpenStorePage();
    DestroyBase();
}

void RateUsPopUpScript::OpenStorePage() {
    // Whatever the store page does, the popup still closes.
    try {
        addresses_.Open(kStorePage + applicationIdentifier_);
    } catch (const std::exception& failure) {
        log_.Error(std::string("the store page did not open: ") + failure.what());
    }
}

void RateUsPopUpScript::DestroyBase() {
    popup->SetActive(false);
    if (onClosed)
        onClosed();
}

}  // namespace shell
