#pragma once

#include <string>
#include <vector>

#include "themes/ThemeManager.h"

namespace themes {

// The design of the app's nine colour themes: the theme slots every screen reads and each
// theme's items for them, its chooser picture, its lock and its price. The screens' colours
// come from these slots, so a theme restyles every screen at once.
class ThemeDesign {
public:
    // The colour slots, named as the screens' style names its colours.
    static constexpr const char* kBackgroundTop = "backgroundTop";
    static constexpr const char* kBackgroundBottom = "backgroundBottom";
    static constexpr const char* kBackgroundGlow = "backgroundGlow";
    static constexpr const char* kBackgroundDeep = "backgroundDeep";
    static constexpr const char* kSurface = "surface";
    static constexpr const char* kSurfaceRaised = "surfaceRaised";
    static constexpr const char* kSurfacePressed = "surfacePressed";
    static constexpr const char* kSurfaceActive = "surfaceActive";
    static constexpr const char* kLyricCard = "lyricCard";
    static constexpr const char* kDivider = "divider";
    static constexpr const char* kAccent = "accent";
    static constexpr const char* kAccentBright = "accentBright";
    static constexpr const char* kAccentSoft = "accentSoft";
    static constexpr const char* kLyricHighlight = "lyricHighlight";
    static constexpr const char* kText = "text";
    static constexpr const char* kTextSecondary = "textSecondary";
    static constexpr const char* kTextMuted = "textMuted";
    // The words drawn straight over the moving background: the song list's heading and note,
    // the player's song names.
    static constexpr const char* kBackgroundText = "backgroundText";
    static constexpr const char* kBackgroundTextSecondary = "backgroundTextSecondary";
    // The prefab slot of the animated background; its prefab is the theme's name.
    static constexpr const char* kBackground = "Background";

    // The colour of the sung lyrics under a theme that is not one of the nine.
    static constexpr const char* kOtherHighlight = "#3C31A4";

    // Every slot, colours first, in the order of each theme's items.
    static std::vector<ThemeManager::ItemId> Ids();
    // The colour slots' ids, in slot order.
    static std::vector<std::string> ColorIds();
    // The nine themes in chooser order, every one unlocked and free.
    static std::vector<ThemeManager::Theme> Themes();
    // "#RRGGBB" of the sung lyrics under the theme of exactly that name.
    static std::string LyricHighlight(const std::string& themeName);
    // "theme_" + the name in lower case, spaces as underscores.
    static std::string ListItemImage(const std::string& themeName);
};

}  // namespace themes
