// The song catalogue on any text, read as the app reads "list_data": the word-at-a-time scan
// takes exactly the lines a plain split of the text finds, with the same fields, and the search
// text holds every title and artist in small letters where its offsets say.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GlobalDataManager.h"
#include "core/SongCatalogue.h"
#include "core/Utf8Text.h"
#include "platform/FrameLoop.h"
#include "platform/ResourceStore.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {
using core::GlobalDataManager;
using core::ItemSong;
using core::SongCatalogue;
using core::Utf8Text;

using fuzz::Check;

// The fields are views into the text that was split, so that text must outlive them.
struct Fields {
    std::string_view title, artist, file, url;
};

// Every line after the first that splits at its commas into exactly four fields.
std::vector<Fields> PlainSplit(std::string_view text) {
    std::vector<Fields> songs;
    const std::size_t header = text.find('\n');
    // A text without a line feed is all header and holds no songs; this covers the empty text too.
    if (header == std::string_view::npos)
        return songs;
    // The bound is inclusive, so a text that ends in a line feed yields one last empty line. That
    // line splits into a single field and is dropped below.
    for (std::size_t start = header + 1; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        std::vector<std::string_view> fields;
        for (std::size_t from = 0;;) {
            const std::size_t comma = line.find(',', from);
            // On the last field comma is npos, and the huge count that results is cut by substr to
            // the end of the line.
            fields.push_back(line.substr(from, comma - from));
            if (comma == std::string_view::npos)
                break;
            from = comma + 1;
        }
        // Empty fields count: "a,b,c," has four and is taken, while "a,b,c" with three and
        // "a,b,c,d,e" with five are left out.
        if (fields.size() == 4)
            songs.push_back({fields[0], fields[1], fields[2], fields[3]});
    }
    return songs;
}

// Compares the catalogue with the plain split, song by song. titleStart carries the end of one
// song's search text to the next, so a gap or an overlap between songs shows up as a broken
// property.
void CheckCatalogue(SongCatalogue& catalogue, const std::vector<Fields>& expected) {
    Check(catalogue.Size() == expected.size(), "the catalogue takes every line of four fields");
    const std::string_view search = catalogue.SearchText();
    Check(catalogue.Fields().size() == expected.size(), "every song has its search fields");
    std::size_t titleStart = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ItemSong& song = catalogue.Songs()[i];
        // The number counts songs taken, not lines read, so a dropped line leaves no gap.
        Check(song.index == static_cast<std::int32_t>(i + 1), "songs are numbered from 1");
        Check(song.Title() == expected[i].title && song.Artist() == expected[i].artist &&
                  song.FileMidi() == "Midis/" + std::string(expected[i].file) &&
                  song.UrlMidi() == expected[i].url,
              "a song's fields are its line's");
        const SongCatalogue::SearchFields fields = catalogue.Fields()[i];
        // Checked before the substr calls below, whose unsigned lengths would wrap if the offsets
        // were out of order. Both ends are the positions of NUL bytes: for a first song "Ab" by
        // "Cd" the text is "ab", NUL, "cd", NUL, with titleEnd 2 and artistEnd 5. An empty title
        // has titleEnd equal to titleStart, which is allowed.
        Check(titleStart <= fields.titleEnd && fields.titleEnd < fields.artistEnd &&
                  fields.artistEnd < search.size(),
              "search fields follow each other");
        Check(search.substr(titleStart, fields.titleEnd - titleStart) ==
                      Utf8Text::Lower(expected[i].title) &&
                  search[fields.titleEnd] == '\0',
              "the search text holds the title in small letters");
        Check(search.substr(fields.titleEnd + 1, fields.artistEnd - fields.titleEnd - 1) ==
                      Utf8Text::Lower(expected[i].artist) &&
                  search[fields.artistEnd] == '\0',
              "the search text holds the artist in small letters");
        titleStart = fields.artistEnd + 1;
    }
    // In the example above titleStart ends at 6, the size of the text. With no songs both are 0.
    Check(titleStart == search.size(), "the search text holds nothing else");
}

// Answers only to "list_data", so a load that asks for another name gets nothing and fails the
// size check on an input that has songs.
class CatalogueResource : public platform::ResourceStore {
public:
    explicit CatalogueResource(std::string text) : text_(std::move(text)) {}
    std::optional<std::string> LoadText(std::string_view name) const override {
        if (name != "list_data")
            return std::nullopt;
        return text_;
    }
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view) const override {
        return std::nullopt;
    }

private:
    std::string text_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::AsText(data, size));
    // These views point into text, which lives until the end of the function and so outlasts each
    // check that uses them.
    const std::vector<Fields> expected = PlainSplit(text);
    SongCatalogue catalogue(text);
    CheckCatalogue(catalogue, expected);

    // The app's loads, at once and on a worker thread, take the same catalogue.
    const CatalogueResource resources(text);
    {
        GlobalDataManager data(resources);
        data.GetListData();
        Check(data.itemSongs.size() == expected.size(), "a load takes the catalogue's songs");
        CheckCatalogue(data.Catalogue(), expected);
    }
    {
        // Declared before data, so the loop is destroyed after the manager that was given it.
        platform::FrameLoop loop;
        GlobalDataManager data(resources);
        bool loaded = false;
        data.GetListDataInBackground(loop, [&loaded] { loaded = true; });
        // The load reports back through its callback, so frames are run until it has been called.
        // A load that never reported would hang here and not fail a check.
        while (!loaded)
            loop.Tick(1.0 / 60.0);
        Check(data.itemSongs.size() == expected.size(), "a background load takes the songs");
        CheckCatalogue(data.Catalogue(), expected);
    }
    return 0;
}
