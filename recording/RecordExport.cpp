/*
 * Turns a saved record into what an export needs: playback settings, sound file tags and a file
 * name. The functions keep no state, and the tags and the name take their day from the same DayOf,
 * so they agree on it.
 */
#include "recording/RecordExport.h"

#include <cctype>

namespace recording {

namespace {

// The day of a record's "yyyy/MM/dd hh:mm:ss", or nothing when it is not written so.
std::string DayOf(const std::string& dateTime) {
    // Checks the shape, not the calendar: "2024/03/09 18:20:00" gives "2024-03-09", while
    // "2024/3/9 18:20" fails at the second slash. The length test comes first so that the indexing
    // stays in range.
    if (dateTime.size() < 10 || dateTime[4] != '/' || dateTime[7] != '/')
        return "";
    std::string day = dateTime.substr(0, 10);
    for (std::size_t i = 0; i < day.size(); ++i) {
        if (i == 4 || i == 7)
            day[i] = '-';
        else if (!std::isdigit(static_cast<unsigned char>(day[i])))
            return "";
    }
    return day;
}

}  // namespace

TakeExport::Take RecordExport::TakeOf(const ItemRecord& record,
                                      std::shared_ptr<const TakePlayback::Take> voice,
                                      TakePlayback::Song song, const midi::SongTuning& tuning) {
    return {.voice = std::move(voice),
            .song = std::move(song),
            .volumes = {.music = record.volMidi, .voice = record.volRecord},
            .correction = record.correction,
            .tuning = tuning};
}

platform::SoundFileWriter::Tags RecordExport::TagsOf(const ItemRecord& record) {
    return {.title = record.title, .artist = record.artist, .date = DayOf(record.dateTime)};
}

std::string RecordExport::FileNameOf(const ItemRecord& record,
                                     platform::SoundFileWriter::Format format) {
    std::string title = record.title.empty() ? "Take" : record.title;
    // Separators of Linux, Windows and Android folders, and control characters.
    for (char& c : title) {
        // Bytes from 0x80 up are kept, so titles in UTF-8 survive whole. A title "A/B: C?" becomes
        // "A-B- C-".
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || std::string_view("/\\:*?\"<>|").find(c) != std::string::npos)
            c = '-';
    }
    const std::string day = DayOf(record.dateTime);
    // Without a readable day the " - " goes too, leaving just the title and the extension.
    return title + (day.empty() ? "" : " - " + day) + "." +
           std::string(platform::SoundFileWriter::Extension(format));
}

}  // namespace recording
