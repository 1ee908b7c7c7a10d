#pragma once

#include <cstdint>
#include <string>

namespace platform::ui {

// An RGBA colour, each channel 0 to 1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    bool operator==(const Color&) const = default;
    // "#RRGGBBAA"
    std::string ToHex() const;
};

}  // namespace platform::ui
