#pragma once

#include <string>

#include "platform/ui/Screen.h"

// The home screen of the screen controller: the song-list world, whose panels GameManager
// drives by their own triggers. It stays under the screens shown over it, so its moves have
// nothing to animate.
class MainScreen : public platform::ui::Screen {
public:
    static constexpr const char* kId = "main";

    std::string Id() const override { return kId; }
    void Initialize() override {}
    void Show(bool /*back*/, bool /*immediate*/) override {}
    void Hide(bool /*back*/, bool /*immediate*/) override {}
};
