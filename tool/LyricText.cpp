#include "tool/LyricText.h"

#include "core/LyricFormat.h"

using core::LyricFormat;

namespace tool {

LyricText::Read LyricText::Parse(std::string_view text) {
    Read read;
    while (true) {
        const std::size_t end = text.find('\n');
        const auto line = LyricFormat::ParseLine(text.substr(0, end));
        // An event at position 0 is written with exactly the offset as its time, so this test
        // drops it.
        if (line && line->time != LyricFormat::kTimeOffset) {
            read.fragments.push_back({line->time, std::string(line->text)});
            read.joined += line->text;
        }
        // Tested after parsing, so a last line without a newline is read too.
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return read;
}

std::string LyricText::Write(const std::vector<MidiHelper::itemLirik>& fragments) {
    std::string text;
    for (const auto& fragment : fragments)
        LyricFormat::AppendLine(text, fragment.pos, fragment.data);
    return text;
}

std::string LyricText::Plain(const std::vector<MidiHelper::itemLirik>& fragments) {
    std::string text;
    for (const auto& fragment : fragments)
        text += fragment.data;
    return text;
}

}  // namespace tool
