/*
 * Translates guide modes to names and back by searching one table, so both directions use the same
 * spellings.
 */
#include "midi/GuideModeName.h"

#include <array>
#include <utility>

namespace midi {

namespace {

constexpr std::array<std::pair<GuideMode, std::string_view>, 3> kNames = {{
    {GuideMode::AsWritten, "as-written"},
    {GuideMode::Louder, "louder"},
    {GuideMode::Off, "off"},
}};

}  // namespace

std::string_view GuideModeName(GuideMode mode) {
    for (const auto& [named, name] : kNames) {
        if (named == mode)
            return name;
    }
    // Reached only by a value outside the table, which then reads as "as-written".
    return kNames.front().second;
}

std::optional<GuideMode> GuideModeNamed(std::string_view name) {
    for (const auto& [mode, named] : kNames) {
        if (named == name)
            return mode;
    }
    return std::nullopt;
}

}  // namespace midi
