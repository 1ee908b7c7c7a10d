#pragma once

#include "platform/ui/SpritePicture.h"

namespace themes::backgrounds {

// A picture at its own size, for the elements that pick one of several.
struct SizedPicture {
    platform::ui::SpritePicture picture;
    float width;
    float height;
};

}  // namespace themes::backgrounds
