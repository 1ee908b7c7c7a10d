#include "core/SongCatalogue.h"

#include <string.h>

#include "core/Utf8Text.h"

namespace {

// By whole-buffer searches, which are much faster than a byte-by-byte count.
std::size_t CountLines(std::string_view text) {
    std::size_t lines = 0;
    for (std::size_t at = text.find('\n'); at != std::string_view::npos;
         at = text.find('\n', at + 1))
        ++lines;
    return lines;
}

// The first comma in [from, end), or null.
const char* NextComma(const char* from, const char* end) {
    return static_cast<const char*>(memchr(from, ',', static_cast<std::size_t>(end - from)));
}

}  // namespace

SongCatalogue::SongCatalogue(std::string text) : text_(std::move(text)) {
    if (text_.size() > kMaxTextBytes) {
        error_ = "the song catalogue is " + std::to_string(text_.size()) +
                 " bytes long, more than the " + std::to_string(kMaxTextBytes) +
                 " it may be; no songs were read";
        text_.clear();
        return;
    }
    // One entry at most per line after the first.
    const std::size_t lines = CountLines(text_);
    entries_.reserve(lines);
    fields_.reserve(lines);
    searchText_.reserve(text_.size());
    const char* const begin = text_.data();
    const char* const end = begin + text_.size();
    // The first line is the header.
    const char* line = static_cast<const char*>(memchr(begin, '\n', text_.size()));
    while (line != nullptr) {
        ++line;
        const auto* newline =
            static_cast<const char*>(memchr(line, '\n', static_cast<std::size_t>(end - line)));
        const char* lineEnd = newline ? newline : end;
        AddLine(line, static_cast<std::size_t>(lineEnd - line));
        line = newline;
    }
}

void SongCatalogue::AddLine(const char* line, std::size_t length) {
    const char* end = line + length;
    const char* artist = NextComma(line, end);
    if (artist == nullptr)
        return;
    const char* file = NextComma(++artist, end);
    if (file == nullptr)
        return;
    const char* url = NextComma(++file, end);
    if (url == nullptr || NextComma(++url, end) != nullptr)
        return;
    const auto at = [line](const char* field) { return static_cast<std::uint32_t>(field - line); };
    entries_.emplace_back(static_cast<std::int32_t>(entries_.size() + 1), line, at(artist),
                          at(file), at(url), at(end));
    AddSearchFields(line, at(file));
}

void SongCatalogue::AddSearchFields(const char* line, std::size_t titleAndArtist) {
    // "title,artist," in small letters, at once. Lower-casing keeps commas and makes none, and
    // neither field holds one, so the commas still mark the fields' ends; they become '\0'.
    const std::size_t start = searchText_.size();
    Utf8Text::AppendLower({line, titleAndArtist}, searchText_);
    char* const lowered = searchText_.data();
    auto* comma = static_cast<char*>(memchr(lowered + start, ',', searchText_.size() - start));
    *comma = '\0';
    searchText_.back() = '\0';
    fields_.push_back({static_cast<std::uint32_t>(comma - lowered),
                       static_cast<std::uint32_t>(searchText_.size() - 1)});
}
