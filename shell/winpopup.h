#pragma once

#include "platform/ui/Element.h"

// A popup's close button.
class winpopup {
public:
    // Set by the screen design: the element the button hides.
    platform::ui::Element* popupclose = nullptr;

    void nonAktif() { popupclose->SetActive(false); }
};
