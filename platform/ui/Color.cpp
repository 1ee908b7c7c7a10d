/*
 * Formats a colour as hex text, limiting each channel to 0 to 1 first.
 */
#include "platform/ui/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform::ui {

std::string Color::ToHex() const {
    // 0.5 gives 127.5, which lround takes to 128, hex 80.
    auto byte = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return text;
}

}  // namespace platform::ui
