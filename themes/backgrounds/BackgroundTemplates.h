#pragma once

#include <memory>
#include <string>
#include <vector>

#include "themes/backgrounds/AnimatedBackground.h"

namespace themes::backgrounds {

// The backgrounds the themes bring, by template name (the theme's name), with their design
// values.
class BackgroundTemplates {
public:
    struct Services {
        platform::FrameLoop& loop;
        platform::Tweens& tweens;
        BackgroundRandom& random;
        platform::ui::SpriteCanvas& canvas;
    };

    static std::vector<std::string> Names();
    // The background of that template, started; none for a name without a template.
    static std::unique_ptr<AnimatedBackground> Create(const std::string& name, Services services);
};

}  // namespace themes::backgrounds
