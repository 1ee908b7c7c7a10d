#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/scene/ElementRegistry.h"
#include "app/scene/SceneElement.h"
#include "platform/Log.h"
#include "themes/ThemeColorBehaviour.h"
#include "themes/ThemeManager.h"

namespace scene {

// The window's palette: one element per colour slot of the themes, which the colours of every
// screen follow, coloured by the active theme from its start on.
class ThemePalette {
public:
    // The element of a slot's colour: "Theme/" + the slot id.
    static std::string Element(const std::string& slot);
    // The palette's elements, one per colour slot.
    static std::vector<SceneElement> Layout();

    ThemePalette(const ElementRegistry& elements, themes::ThemeManager& themes, platform::Log& log);

private:
    std::vector<std::unique_ptr<themes::ThemeColorBehaviour>> colours_;
};

}  // namespace scene
