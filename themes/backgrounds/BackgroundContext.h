#pragma once

#include "platform/Tweens.h"
#include "themes/backgrounds/BackgroundRandom.h"

namespace themes::backgrounds {

// What the spawners and elements of one background share: the tween service, the random
// source and the size of the background's area, whose origin is its centre.
struct BackgroundContext {
    platform::Tweens& tweens;
    BackgroundRandom& random;
    float width = 0.0f;
    float height = 0.0f;
};

}  // namespace themes::backgrounds
