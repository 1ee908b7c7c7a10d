#include "core/SongCatalogue.h"

#include <string.h>

#include <bit>
#include <string>

#include "core/Utf8Text.h"

namespace core {

namespace {

static_assert(std::endian::native == std::endian::little,
              "the catalogue's scan takes the lowest byte of a word as the first");

constexpr std::uint64_t kLowBits = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

std::uint64_t WordAt(const char* at) {
    std::uint64_t word;
    memcpy(&word, at, sizeof word);
    return word;
}

// The high bit of every byte of `word` that is `byte`.
std::uint64_t BytesEqual(std::uint64_t word, char byte) {
    const std::uint64_t zeroes = word ^ (kLowBits * static_cast<unsigned char>(byte));
    return ~(((zeroes & ~kHighBits) + ~kHighBits) | zeroes | ~kHighBits);
}

// Eight bytes at a time, as the catalogue texts run to tens of megabytes.
std::size_t CountLines(std::string_view text) {
    std::size_t lines = 0;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8)
        // The marks are one bit a byte: the multiplication adds them up in the top byte.
        lines +=
            static_cast<std::size_t>(((BytesEqual(WordAt(&text[at]), '\n') >> 7) * kLowBits) >> 56);
    for (; at < text.size(); ++at)
        lines += text[at] == '\n' ? 1 : 0;
    return lines;
}

// Runs `mark` on the position of every comma and line end of `text`, in order.
template <typename Mark>
void ForEachMark(std::string_view text, Mark mark) {
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        const std::uint64_t word = WordAt(&text[at]);
        for (std::uint64_t marks = BytesEqual(word, ',') | BytesEqual(word, '\n'); marks != 0;
             marks &= marks - 1)
            mark(at + static_cast<std::size_t>(std::countr_zero(marks)) / 8);
    }
    for (; at < text.size(); ++at) {
        if (text[at] == ',' || text[at] == '\n')
            mark(at);
    }
}

}  // namespace

SongCatalogue::SongCatalogue(std::string text) : text_(std::move(text)) {
    if (text_.size() > kMaxTextBytes) {
        error_ = "The song catalogue is " + std::to_string(text_.size()) +
                 " bytes long, more than the " + std::to_string(kMaxTextBytes) +
                 " it may be, so no songs could be read.";
        text_.clear();
        return;
    }
    // The first line is the header.
    const std::size_t header = text_.find('\n');
    if (header == std::string::npos)
        return;
    // One entry at most per line after the first.
    const std::size_t lines = CountLines(text_);
    entries_.reserve(lines);
    fields_.reserve(lines);
    searchText_.reserve(text_.size());
    std::size_t line = header + 1;
    Commas commas{};
    std::size_t count = 0;
    ForEachMark(std::string_view(text_).substr(line), [&](std::size_t at) {
        at += header + 1;
        if (text_[at] == ',') {
            if (count < commas.size())
                commas[count] = at;
            ++count;
            return;
        }
        if (count == commas.size())
            AddLine(line, commas, at);
        line = at + 1;
        count = 0;
    });
    // The last line may have no line end.
    if (count == commas.size())
        AddLine(line, commas, text_.size());
    shipped_ = entries_.size();
    shippedSearchText_ = searchText_.size();
}

void SongCatalogue::AddOwnSong(std::string_view line) {
    const std::size_t titleEnd = line.find('\n');
    const std::size_t artistEnd = line.find('\n', titleEnd + 1);
    const auto artist = static_cast<std::uint32_t>(titleEnd + 1);
    const auto file = static_cast<std::uint32_t>(artistEnd + 1);
    entries_.push_back(ItemSong::OwnFile(static_cast<std::int32_t>(entries_.size() + 1),
                                         line.data(), artist, file,
                                         static_cast<std::uint32_t>(line.size())));
    Utf8Text::AppendLower(line.substr(0, titleEnd), searchText_);
    searchText_ += '\0';
    const auto lowerTitleEnd = static_cast<std::uint32_t>(searchText_.size() - 1);
    Utf8Text::AppendLower(line.substr(artist, artistEnd - artist), searchText_);
    searchText_ += '\0';
    fields_.push_back({lowerTitleEnd, static_cast<std::uint32_t>(searchText_.size() - 1)});
}

void SongCatalogue::RemoveOwnSongs(std::size_t first) {
    const std::size_t from = shipped_ + first;
    if (from >= entries_.size())
        return;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(from), entries_.end());
    searchText_.resize(from == shipped_ ? shippedSearchText_ : fields_[from - 1].artistEnd + 1);
    fields_.resize(from);
}

std::unique_ptr<SongCatalogue> SongCatalogue::Unreadable() {
    auto catalogue = std::make_unique<SongCatalogue>();
    catalogue->error_ =
        "The song catalogue is missing or could not be read, so there are no songs.";
    return catalogue;
}

void SongCatalogue::AddLine(std::size_t line, const Commas& commas, std::size_t end) {
    const char* start = text_.data() + line;
    // Each field but the title starts one past a comma.
    const auto field = [line](std::size_t comma) {
        return static_cast<std::uint32_t>(comma + 1 - line);
    };
    entries_.emplace_back(static_cast<std::int32_t>(entries_.size() + 1), start, field(commas[0]),
                          field(commas[1]), field(commas[2]),
                          static_cast<std::uint32_t>(end - line));
    AddSearchFields(start, commas[0] - line, field(commas[1]));
}

void SongCatalogue::AddSearchFields(const char* line, std::size_t titleLength,
                                    std::size_t titleAndArtist) {
    // "title,artist," in small letters, at once; the commas become '\0'.
    const std::string_view fields(line, titleAndArtist);
    const std::size_t start = searchText_.size();
    const std::size_t ascii = Utf8Text::AppendLowerAscii(fields, searchText_);
    std::size_t titleEnd = start + titleLength;
    if (ascii < fields.size()) {
        Utf8Text::AppendLower(fields.substr(ascii), searchText_);
        // The title may have changed length. Lower-casing keeps commas and makes none, and the
        // title holds none, so the first comma still ends it.
        titleEnd = searchText_.find(',', start);
    }
    searchText_[titleEnd] = '\0';
    searchText_.back() = '\0';
    fields_.push_back(
        {static_cast<std::uint32_t>(titleEnd), static_cast<std::uint32_t>(searchText_.size() - 1)});
}

}  // namespace core
