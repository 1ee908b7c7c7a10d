#include "core/LyricFormat.h"

#include <charconv>

namespace core {

std::optional<LyricFormat::Line> LyricFormat::ParseLine(std::string_view line) {
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos || space == 0)
        return std::nullopt;
    // Unsigned parsing takes no sign; too many digits for 32 bits is reported as out of range.
    std::uint32_t time = 0;
    const char* end = line.data() + space;
    const auto [stop, error] = std::from_chars(line.data(), end, time);
    if (error != std::errc{} || stop != end)
        return std::nullopt;
    return Line{.time = time, .text = line.substr(space + 1)};
}

void LyricFormat::AppendLine(std::string& out, std::int64_t time, std::string_view text) {
    out += std::to_string(time);
    out += ' ';
    out += text;
    out += '\n';
}

}  // namespace core
