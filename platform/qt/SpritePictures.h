#pragma once

#include <QImage>

#include "platform/ui/SpritePicture.h"

namespace platform {

// Draws the background pictures, white on transparent, premultiplied, at a square size.
class SpritePictures {
public:
    static QImage Draw(ui::SpritePicture picture, int size = 128);
};

}  // namespace platform
