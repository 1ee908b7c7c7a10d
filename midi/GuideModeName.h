#pragma once

#include <optional>
#include <string_view>

#include "midi/SongTuning.h"

namespace midi {

// The guide modes by the names the command lines, the scenarios and the saved tunings use:
// "as-written", "louder", "off".
std::string_view GuideModeName(GuideMode mode);
// None for any other text.
std::optional<GuideMode> GuideModeNamed(std::string_view name);

}  // namespace midi
