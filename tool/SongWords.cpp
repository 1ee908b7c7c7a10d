#include "tool/SongWords.h"

#include "core/MidiLyrics.h"
#include "platform/Log.h"
#include "tool/CreditFilter.h"
#include "tool/LyricText.h"

namespace tool {

namespace {

// The filter's lines name the fragments it removes, for the tool's operator; a song of the
// singer's own is filtered quietly.
class QuietLog : public platform::Log {
public:
    void Write(platform::LogLevel, std::string_view) override {}
};

}  // namespace

std::string SongWords::Of(const midi::MidiFile& song, const CreditLists& credits) {
    const std::string extracted = core::MidiLyrics::Text(core::MidiLyrics::Events(song));
    if (extracted.empty())
        return extracted;
    LyricText::Read lyric = LyricText::Parse(extracted);
    QuietLog quiet;
    CreditFilter(credits.whole, credits.part, quiet).Apply(lyric.fragments, lyric.joined);
    return LyricText::Write(lyric.fragments);
}

}  // namespace tool
