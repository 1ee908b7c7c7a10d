// The MIDI loader and its event cursor on any bytes: a file that loads walks its events in play
// order, every event is whole and within the file's tracks, and the tempo map runs forward.
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/Utf8Text.h"
#include "midi/MidiFile.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {
using core::Utf8Text;

using fuzz::Check;

// What is remembered of an event after the walk has gone past it. It holds plain values and the
// size of the data, not a view of it, so two walks can be compared after the file has moved.
struct Seen {
    std::int64_t tick;
    int track;
    std::uint8_t command;
    std::uint8_t metaType;
    std::size_t dataSize;
    bool operator==(const Seen&) const = default;
};

void CheckEvent(const midi::MidiEvent& event, const midi::MidiFile& file) {
    Check(event.track >= 0 && event.track < file.TrackCount(), "an event's track is a track read");
    Check(event.tick >= 0 && event.tick <= file.LastTick(), "an event lies within the song");
    // Commands below kSysEx belong to channel events. The channel is held apart from the command,
    // so the low four bits must be zero: a status byte of 0x93 would be command 0x90 on channel 3.
    if (event.command < midi::command::kSysEx) {
        Check(event.command >= midi::command::kNoteOff && (event.command & 0x0F) == 0,
              "a channel event's command is a status kind");
        Check(event.channel < 16 && event.data1 < 0x80 && event.data2 < 0x80,
              "a channel event holds data bytes only");
        Check(event.metaType == 0 && event.text.empty() && event.data.empty(),
              "a channel event has no text nor data");
        return;
    }
    Check(event.command == midi::command::kSysEx || event.command == midi::command::kSysExEscape ||
              event.command == midi::command::kMeta,
          "a system event is SysEx or meta");
    if (event.command != midi::command::kMeta)
        Check(event.metaType == 0 && event.text.empty(), "a SysEx event has no meta type");
    // Meta types 1 to 15 are the text-like ones. They may still have an empty text, as only the
    // opposite case is an error.
    const bool textual =
        event.command == midi::command::kMeta && event.metaType >= 1 && event.metaType <= 15;
    Check(textual || event.text.empty(), "only text-like meta events carry a text");
    Check(Utf8Text::IsValid(event.text), "an event's text is UTF-8");
    // Reading them all lets the address sanitizer see that they lie in the file.
    unsigned sum = 0;
    for (const std::uint8_t byte : event.data)
        sum += byte;
    for (const char c : event.text)
        sum += static_cast<unsigned char>(c);
    (void)sum;
}

// Checks each event by itself and against the one before it, and returns the list for later
// comparison.
std::vector<Seen> Walk(const midi::MidiFile& file) {
    std::vector<Seen> seen;
    for (const midi::MidiEvent& event : file.Events()) {
        CheckEvent(event, file);
        if (!seen.empty()) {
            const Seen& before = seen.back();
            Check(event.tick >= before.tick, "events come in ascending tick");
            // The track matters only between events at the same tick: track 2 then track 1 at tick
            // 10 is wrong, while track 2 at tick 10 then track 0 at tick 11 is right.
            Check(event.tick > before.tick || event.track >= before.track,
                  "events at one tick come in track order");
        }
        seen.push_back({event.tick, event.track, event.command, event.metaType, event.data.size()});
    }
    return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<midi::MidiFile> file;
    try {
        file = midi::MidiFile::Load(std::span(data, size));
    } catch (const midi::MidiLoadError&) {
        // Refusing a file is a proper answer to arbitrary bytes. Another kind of exception is not
        // caught and ends the run as a failure.
        return 0;
    }
    Check(file->TicksPerQuarter() > 0, "a loaded file has a time division");
    const std::vector<Seen> seen = Walk(*file);
    Check(seen.size() == file->EventCount(), "the walk shows every event the file counts");

    // Starting from zero also rules out a negative time for the first event.
    double before = 0.0;
    for (const Seen& event : seen) {
        const double seconds = file->SecondsAt(event.tick);
        // Equal times pass, since events may share a tick. The finite check is needed because
        // infinity would satisfy the comparison.
        Check(std::isfinite(seconds) && seconds >= before, "time runs forward with the ticks");
        before = seconds;
    }

    // The events point into the file, which keeps them when it moves.
    const midi::MidiFile moved = std::move(*file);
    // The list was taken before the move, so a view left pointing at the old object would show up
    // here, either as a difference or as a bad read. The moved-from file is not used again.
    Check(Walk(moved) == seen, "a moved file walks the same events");
    return 0;
}
