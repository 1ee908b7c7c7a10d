#include "core/SongCatalogue.h"

#include <string.h>

#include <algorithm>

#include "core/Utf8Text.h"

namespace {

std::size_t CountLines(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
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
    const ItemSong& song = entries_.emplace_back(static_cast<std::int32_t>(entries_.size() + 1),
                                                 line, at(artist), at(file), at(url), at(end));
    AddSearchFields(song.Title(), song.Artist());
}

void SongCatalogue::AddSearchFields(std::string_view title, std::string_view artist) {
    SearchFields fields{};
    Utf8Text::AppendLower(title, searchText_);
    fields.titleEnd = static_cast<std::uint32_t>(searchText_.size());
    searchText_ += '\0';
    Utf8Text::AppendLower(artist, searchText_);
    fields.artistEnd = static_cast<std::uint32_t>(searchText_.size());
    searchText_ += '\0';
    fields_.push_back(fields);
}
