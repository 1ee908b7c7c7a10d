#pragma once

namespace platform::ui {

// The pictures an animated background draws its elements with, drawn for the app. Each is
// white (or light) so that an element's colour tints it.
enum class SpritePicture {
    Circle,      // a soft-edged disc
    Dot,         // a small solid disc
    Bubble,      // a ring with a shine
    Cloud,       // a wide cloud
    CloudSmall,  // a rounder cloud
    Leaf,        // a leaf with its stem
    LeafRound,   // a broader leaf
    SnowFlake,   // six arms with twigs
    Star,        // a four-pointed sparkle
    Drop,        // a rain drop
    Bar,         // a bar with round ends
    Panel,       // a plain square that a panel stretches
};

inline constexpr int kSpritePictureCount = 12;

}  // namespace platform::ui
