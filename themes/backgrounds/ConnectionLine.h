#pragma once

#include <array>

#include "platform/ui/Color.h"

namespace themes::backgrounds {

// A line between two dots of a connection background.
struct ConnectionLine {
    struct Point {
        float x;
        float y;
    };

    std::array<Point, 2> points{};
    // Fades the line with the distance of its dots and their own opacity.
    float opacity = 0.0f;
};

}  // namespace themes::backgrounds
