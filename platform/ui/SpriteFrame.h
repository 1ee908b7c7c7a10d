#pragma once

#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/SpritePicture.h"

namespace platform::ui {

// What a background shows in one frame, in the coordinates of its area: the origin is the
// area's centre, x runs right and y up.
struct SpriteFrame {
    struct Sprite {
        SpritePicture picture;
        float x;  // centre
        float y;
        float width;  // drawn size, scale included
        float height;
        float rotation;  // degrees, counter-clockwise
        Color color;     // the tint; its alpha includes the element's opacity
    };
    struct Line {
        float x1;
        float y1;
        float x2;
        float y2;
        float thickness;
        Color color;
    };

    // Drawn in order: later ones over earlier ones; lines under the sprites.
    std::vector<Sprite> sprites;
    std::vector<Line> lines;

    // Empties the frame, keeping its room.
    void Clear() {
        sprites.clear();
        lines.clear();
    }
};

}  // namespace platform::ui
