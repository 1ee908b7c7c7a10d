/*
 * Holds the built-in theme palettes to measurable rules. Colours are looked up by slot id through
 * ColoursOf, then compared by contrast ratio, so a palette edit that makes text hard to read fails
 * with the theme and slot pair named. The other tests tie the palettes to data kept elsewhere:
 * theme names, chooser pictures, background prefabs and the highlight colours that LyricHighlight
 * returns.
 */
#include "themes/ThemeDesign.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {
using themes::ThemeDesign;
using themes::ThemeManager;

using platform::ui::Color;

// Undoes the sRGB gamma curve for a channel from 0 to 1. Dark values lie on a straight segment and
// the rest on a power curve, so 0.5 becomes about 0.214, not 0.5.
double Linear(float channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white gives 1. Alpha is ignored, so the result
// holds for opaque colours.
double Luminance(const Color& c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

// Taking the larger luminance as the numerator makes the order of arguments irrelevant. The added
// 0.05 avoids a division by zero for black: black and white give 1.05 / 0.05 = 21, and equal
// colours give 1.
double Contrast(const Color& a, const Color& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A theme's colours by slot id.
std::map<std::string, Color> ColoursOf(const ThemeManager::Theme& theme) {
    // Ids and theme items are parallel lists, so the slot index selects the item. A theme with too
    // few items makes at() throw. Slots of other types are left out, and asking the map for one of
    // them throws too.
    std::map<std::string, Color> colours;
    const auto ids = ThemeDesign::Ids();
    for (std::size_t slot = 0; slot < ids.size(); ++slot) {
        if (ids[slot].type == ThemeManager::Type::Color)
            colours[ids[slot].id] = theme.themeItems.at(slot).color;
    }
    return colours;
}

TEST(ThemeDesignTest, TextOnEverySurfaceOfEveryThemeIsReadable) {
    // One text colour, the surfaces it is written on, and the lowest contrast ratio accepted on
    // each of them.
    struct Rule {
        const char* text;
        std::vector<const char*> grounds;
        double least;
    };
    const std::vector<const char*> surfaces = {
        ThemeDesign::kBackgroundTop,  ThemeDesign::kBackgroundBottom, ThemeDesign::kBackgroundGlow,
        ThemeDesign::kBackgroundDeep, ThemeDesign::kSurface,          ThemeDesign::kSurfaceRaised,
        ThemeDesign::kSurfacePressed, ThemeDesign::kSurfaceActive,    ThemeDesign::kLyricCard};
    // Words 4.5:1: the hints and dates of muted text and the labels of accent buttons too.
    const std::vector<Rule> rules = {
        {ThemeDesign::kText, surfaces, 4.5},
        {ThemeDesign::kTextSecondary, surfaces, 4.5},
        {ThemeDesign::kTextMuted,
         {ThemeDesign::kSurface, ThemeDesign::kSurfaceRaised, ThemeDesign::kSurfaceActive,
          ThemeDesign::kLyricCard},
         4.5},
        // The bright accent also writes the date of the take that plays and the review's figures.
        {ThemeDesign::kAccentBright,
         {ThemeDesign::kSurface, ThemeDesign::kSurfaceRaised, ThemeDesign::kSurfaceActive,
          ThemeDesign::kLyricCard},
         4.5},
        {ThemeDesign::kText, {ThemeDesign::kAccent}, 4.5},
    };
    // White is checked against the lyric card alone, outside the rules, because it is a fixed
    // colour here and not a palette slot.
    const Color unsungLyrics{1, 1, 1, 1};
    for (const auto& theme : ThemeDesign::Themes()) {
        const auto colours = ColoursOf(theme);
        for (const Rule& rule : rules) {
            for (const char* ground : rule.grounds) {
                // Both lookups use at(), so a misspelt or missing id ends the test with an
                // exception instead of comparing a default colour.
                EXPECT_GE(Contrast(colours.at(rule.text), colours.at(ground)), rule.least)
                    << theme.name << ": " << rule.text << " on " << ground;
            }
        }
        EXPECT_GE(Contrast(unsungLyrics, colours.at(ThemeDesign::kLyricCard)), 4.5) << theme.name;
    }
}

TEST(ThemeDesignTest, EveryThemeFillsEverySlotAndNamesItsPictureAndBackground) {
    const auto ids = ThemeDesign::Ids();
    const auto background = std::find_if(ids.begin(), ids.end(), [](const auto& slot) {
        return slot.id == ThemeDesign::kBackground;
    });
    // Must stop the test here if the slot is missing, because the iterator is dereferenced next
    // and used for an index later.
    ASSERT_NE(background, ids.end());
    EXPECT_EQ(background->type, ThemeManager::Type::Prefab);
    const std::map<std::string, std::string> pictures = {
        {"Autumn", "theme_autumn"},
        {"Winter", "theme_winter"},
        {"Phases Light", "theme_phases_light"},
        {"Phases Dark", "theme_phases_dark"},
        {"Night Time", "theme_night_time"},
        {"Floating Circles", "theme_floating_circles"},
        {"Underwater", "theme_underwater"},
        {"Connections", "theme_connections"},
        {"Rainy Day", "theme_rainy_day"}};

    const auto themes = ThemeDesign::Themes();
    ASSERT_EQ(themes.size(), 9u);
    // The position matters as well as the name: a fresh install starts on index 7, so reordering
    // the list would change the default theme.
    EXPECT_EQ(themes[7].name, "Connections");
    for (const auto& theme : themes) {
        // The size is asserted first so that indexing the items by slot below stays in range.
        ASSERT_EQ(theme.themeItems.size(), ids.size()) << theme.name;
        // The distance from the start of the ids is the slot's index, which is also the index of
        // the matching item. The background prefab carries the theme's own name.
        EXPECT_EQ(theme.themeItems[background - ids.begin()].prefab, theme.name);
        EXPECT_EQ(theme.listItemImage, pictures.at(theme.name));
        EXPECT_FALSE(theme.isLocked) << theme.name;
    }
}

TEST(ThemeDesignTest, TheSungLyricsOfEachThemeLightUpInItsOwnColour) {
    // Names are matched exactly: "Autumn" has its own colour, while "autumn" matches no theme and
    // gets the fallback #3C31A4.
    const std::map<std::string, std::string> highlights = {{"Autumn", "#A9281E"},
                                                           {"Winter", "#167E8C"},
                                                           {"Phases Light", "#2D917B"},
                                                           {"Phases Dark", "#8C255C"},
                                                           {"Night Time", "#7E2E58"},
                                                           {"Floating Circles", "#A43081"},
                                                           {"Underwater", "#14A462"},
                                                           {"Connections", "#3A748A"},
                                                           {"Rainy Day", "#5EAE7F"},
                                                           {"autumn", "#3C31A4"},
                                                           {"", "#3C31A4"}};
    for (const auto& [name, colour] : highlights)
        EXPECT_EQ(ThemeDesign::LyricHighlight(name), colour) << name;
    // The palette's own highlight slot holds the same colour the lyric window uses.
    for (const auto& theme : ThemeDesign::Themes()) {
        // ToHex writes the alpha as well, so the table's "#A9281E" is compared as "#A9281EFF",
        // which also requires the slot to be opaque.
        EXPECT_EQ(ColoursOf(theme).at(ThemeDesign::kLyricHighlight).ToHex(),
                  highlights.at(theme.name) + "FF");
    }
}

}  // namespace
