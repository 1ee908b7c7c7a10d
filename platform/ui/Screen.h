#pragma once

#include <string>

namespace platform::ui {

// A screen of the screen controller: shown one at a time, with a show and a hide transition
// whose direction depends on whether the move goes back.
class Screen {
public:
    virtual ~Screen() = default;
    // The screen's id, compared exactly.
    virtual std::string Id() const = 0;
    // Run once, when the controller takes the screen.
    virtual void Initialize() = 0;
    // `immediate`: without animation.
    virtual void Show(bool back, bool immediate) = 0;
    virtual void Hide(bool back, bool immediate) = 0;
};

}  // namespace platform::ui
