#pragma once

#include <memory>
#include <string>

#include "platform/sndfile/SoundFileWriter.h"
#include "recording/ItemRecord.h"
#include "recording/TakeExport.h"

namespace recording {

// What an export of a saved recording takes from its record: the settings it plays back with,
// its tags and the file name it is offered under.
class RecordExport {
public:
    // The take with its song under the record's volumes and correction.
    static TakeExport::Take TakeOf(const ItemRecord& record,
                                   std::shared_ptr<const TakePlayback::Take> voice,
                                   TakePlayback::Song song, const midi::SongTuning& tuning);
    // The song's title and artist, and the take's day as "yyyy-MM-dd".
    static platform::SoundFileWriter::Tags TagsOf(const ItemRecord& record);
    // "<title> - <yyyy-MM-dd>.<extension>", with what no file name may hold in the title made
    // a "-"; a record with no title is a "Take", one with no date has none.
    static std::string FileNameOf(const ItemRecord& record,
                                  platform::SoundFileWriter::Format format);
};

}  // namespace recording
