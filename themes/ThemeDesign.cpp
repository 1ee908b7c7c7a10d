/*
 * Holds the palettes as constant hex text and turns them into the slot list and theme list that
 * the theme model works with. A slot and its item are matched by position alone, so the id list
 * and the palettes must keep the same order, with the prefab entry last on both sides. The lyric
 * colour and chooser picture are found from a theme's name without building the themes.
 */
#include "themes/ThemeDesign.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace themes {

namespace {

using platform::ui::Color;

// Length of the id list and of each palette. An extra entry fails to compile, but a missing one
// leaves a null pointer at the end, so change this together with all ten lists.
constexpr std::size_t kColorSlots = 19;

// A theme's colours, "#RRGGBB" or "#RRGGBBAA", in the order of ColorIds().
struct Palette {
    const char* name;
    std::array<const char*, kColorSlots> colors;
};

// The dark themes keep white text on deep surfaces; "Phases Light" is the airy one, on mid
// sea-glass tones that still carry white text, while the words drawn straight over its pale
// moving background are deep green. The lyric card stays dark in every theme, as the words
// still to be sung are white. "Connections" is the look the app was designed in.
constexpr std::array<Palette, 9> kPalettes = {{
    {"Autumn",
     {"#1E120C", "#3A1F12", "#3A2014", "#120A06", "#2E1B12", "#3A2318", "#4A2E1F", "#4A2519",
      "#140B07", "#4A2F22", "#B5482A", "#E8845A", "#C0602E33", "#A9281E", "#FFFFFF", "#E3C6AE",
      "#B29480", "#FFFFFF", "#E3C6AE"}},
    {"Winter",
     {"#0D1A26", "#1B3A4E", "#16324A", "#07111A", "#172B3B", "#1F384C", "#284760", "#1B4250",
      "#08131C", "#2A4659", "#1B7F8D", "#6FD0DC", "#1E8C9C33", "#167E8C", "#FFFFFF", "#B8D4E3",
      "#97AFBF", "#FFFFFF", "#B8D4E3"}},
    {"Phases Light",
     {"#2F5A53", "#46756C", "#3F6E66", "#2A4F49", "#35625A", "#3E6B63", "#41706A", "#2D6B5C",
      "#1E3D37", "#5A8A80", "#23806B", "#BDF2E1", "#BDF2E133", "#2D917B", "#FFFFFF", "#E6F6F1",
      "#CFE9E2", "#061C18", "#0D2823"}},
    {"Phases Dark",
     {"#140A12", "#2E1226", "#2A1022", "#0B050A", "#24121F", "#2F1829", "#3D2036", "#42182F",
      "#0E060C", "#3E2336", "#A8336F", "#E87BB4", "#A8336F33", "#8C255C", "#FFFFFF", "#E2BCD2",
      "#AA869C", "#FFFFFF", "#E2BCD2"}},
    {"Night Time",
     {"#080A1A", "#1A1838", "#16163A", "#04050E", "#141631", "#1C1E3F", "#26284F", "#2C1E42",
      "#070816", "#2A2C52", "#9A3C6E", "#E58BB9", "#9A3C6E33", "#7E2E58", "#FFFFFF", "#C3C3E6",
      "#8C8CB2", "#FFFFFF", "#C3C3E6"}},
    {"Floating Circles",
     {"#170B1E", "#34143F", "#2E1238", "#0C0510", "#25122E", "#30193B", "#3E214C", "#45193F",
      "#0F0613", "#40254B", "#B2398E", "#EC86CF", "#B2398E33", "#A43081", "#FFFFFF", "#E3C1E6",
      "#A989AF", "#FFFFFF", "#E3C1E6"}},
    {"Underwater",
     {"#03171A", "#063A3A", "#07302F", "#020E10", "#0A2A2B", "#0F3537", "#154546", "#0E4236",
      "#021112", "#17403F", "#108450", "#5EE0A0", "#14A46233", "#14A462", "#FFFFFF", "#A6D8D0",
      "#84B0AA", "#FFFFFF", "#A6D8D0"}},
    {"Connections",
     {"#0B1620", "#12303D", "#10283A", "#081118", "#162A37", "#1D3545", "#24425A", "#1F4152",
      "#08131B", "#24404F", "#3A748A", "#73B4C9", "#2F6E8533", "#3A748A", "#FFFFFF", "#A3BAC6",
      "#9CAEB7", "#FFFFFF", "#A3BAC6"}},
    {"Rainy Day",
     {"#11161C", "#28323D", "#222C37", "#0A0D11", "#1D242C", "#262F39", "#313C48", "#23372F",
      "#0C1014", "#34404C", "#398159", "#8FD6AC", "#5EAE7F33", "#5EAE7F", "#FFFFFF", "#BFCAD4",
      "#949FAA", "#FFFFFF", "#BFCAD4"}},
}};

// Entry i names the colour at position i of each palette: entry 10 is the accent, so Autumn's
// accent is its eleventh colour, "#B5482A".
constexpr std::array<const char*, kColorSlots> kColorIds = {
    ThemeDesign::kBackgroundTop,
    ThemeDesign::kBackgroundBottom,
    ThemeDesign::kBackgroundGlow,
    ThemeDesign::kBackgroundDeep,
    ThemeDesign::kSurface,
    ThemeDesign::kSurfaceRaised,
    ThemeDesign::kSurfacePressed,
    ThemeDesign::kSurfaceActive,
    ThemeDesign::kLyricCard,
    ThemeDesign::kDivider,
    ThemeDesign::kAccent,
    ThemeDesign::kAccentBright,
    ThemeDesign::kAccentSoft,
    ThemeDesign::kLyricHighlight,
    ThemeDesign::kText,
    ThemeDesign::kTextSecondary,
    ThemeDesign::kTextMuted,
    ThemeDesign::kBackgroundText,
    ThemeDesign::kBackgroundTextSecondary,
};

// Index into both the ids and a palette's colours. The assertion below stops the build when a slot
// is added or moved ahead of this one and the number does not follow.
constexpr std::size_t kHighlightSlot = 13;
static_assert(std::string_view(kColorIds[kHighlightSlot]) == ThemeDesign::kLyricHighlight);

// Reads the two hex digits at `at` and scales 0-255 to 0-1: for "#B5482A" at 1, "B5" is 181, which
// gives about 0.71.
float Channel(const std::string& hex, std::size_t at) {
    return static_cast<float>(std::strtol(hex.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
}

// "#RRGGBB" or "#RRGGBBAA", as the table writes them.
Color FromHex(const std::string& hex) {
    // The leading '#' puts the pairs at 1, 3, 5 and 7. "#C0602E33" has nine characters, so its
    // alpha is 51/255 = 0.2; a seven-character colour is opaque.
    return {Channel(hex, 1), Channel(hex, 3), Channel(hex, 5),
            hex.size() > 7 ? Channel(hex, 7) : 1.0f};
}

}  // namespace

std::vector<ThemeManager::ItemId> ThemeDesign::Ids() {
    std::vector<ThemeManager::ItemId> ids;
    for (const char* id : kColorIds)
        ids.push_back({id, ThemeManager::Type::Color});
    // Lands at position 19, right after the colours, where Themes() puts each theme's prefab item.
    ids.push_back({kBackground, ThemeManager::Type::Prefab});
    return ids;
}

std::vector<std::string> ThemeDesign::ColorIds() {
    return {kColorIds.begin(), kColorIds.end()};
}

std::vector<ThemeManager::Theme> ThemeDesign::Themes() {
    std::vector<ThemeManager::Theme> themes;
    for (const auto& palette : kPalettes) {
        // The lock and the price stay at the struct's defaults, false and 0.
        ThemeManager::Theme theme;
        theme.name = palette.name;
        theme.listItemImage = ListItemImage(palette.name);
        for (const char* color : palette.colors)
            theme.themeItems.push_back({FromHex(color), "", ""});
        // Must stay after the colour loop, so that it answers the prefab slot; only its prefab
        // name is filled in.
        theme.themeItems.push_back({Color{}, "", palette.name});
        themes.push_back(std::move(theme));
    }
    return themes;
}

// Returns the table's text unconverted. The comparison includes case and spaces: "Autumn" gives
// "#A9281E", while "autumn" gives kOtherHighlight.
std::string ThemeDesign::LyricHighlight(const std::string& themeName) {
    const auto found =
        std::find_if(kPalettes.begin(), kPalettes.end(),
                     [&](const Palette& palette) { return themeName == palette.name; });
    return found != kPalettes.end() ? found->colors[kHighlightSlot] : kOtherHighlight;
}

std::string ThemeDesign::ListItemImage(const std::string& themeName) {
    std::string picture = "theme_";
    // The cast to unsigned char comes first because tolower is undefined for most negative values.
    // "Phases Light" ends up as "theme_phases_light".
    for (const char c : themeName)
        picture += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return picture;
}

}  // namespace themes
