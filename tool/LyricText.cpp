#include "tool/LyricText.h"

#include <charconv>

std::string LyricText::MarkBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '/' || c == '\\' || c == '\n') {
            out += "<b>";
        } else {
            out += c;
        }
    }
    return out;
}

std::string LyricText::FromEvents(const std::vector<MidiHelper::Lyric>& lyrics) {
    std::string text;
    if (lyrics.size() < kLeastFragments)
        return text;
    for (const auto& lyric : lyrics) {
        text += std::to_string(lyric.position + kTimeOffset);
        text += ' ';
        text += MarkBreaks(lyric.data);
        text += '\n';
    }
    return text;
}

std::optional<std::int32_t> LyricText::ParseTime(std::string_view digits) {
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
        if (digits.starts_with('-'))
            return std::nullopt;
    }
    std::int32_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || error != std::errc{} || stop != end)
        return std::nullopt;
    return value;
}

LyricText::Read LyricText::Parse(std::string_view text) {
    Read read;
    while (true) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        const std::size_t space = line.find(' ');
        if (space != std::string_view::npos) {
            const auto time = ParseTime(line.substr(0, space));
            if (time && *time != kTimeOffset) {
                read.fragments.push_back({*time, std::string(line.substr(space + 1))});
                read.joined += read.fragments.back().data;
            }
        }
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return read;
}

std::string LyricText::Write(const std::vector<MidiHelper::itemLirik>& fragments) {
    std::string text;
    for (const auto& fragment : fragments) {
        text += std::to_string(fragment.pos);
        text += ' ';
        text += fragment.data;
        text += '\n';
    }
    return text;
}

std::string LyricText::Plain(const std::vector<MidiHelper::itemLirik>& fragments) {
    std::string text;
    for (const auto& fragment : fragments)
        text += fragment.data;
    return text;
}
