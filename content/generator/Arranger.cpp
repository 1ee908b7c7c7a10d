/*
 * Turns a song sheet into the timed events of a karaoke MIDI file: settings, words, melody,
 * chords, bass and drums, each on its own track. The constructor does all the work. PlaceBars goes
 * first, because the later steps read their ticks from bars_. The accompaniment then runs bar by
 * bar in song order, since lastChord_, bassOnRoot_ and crashed_ carry over from one bar to the
 * next, and AddEnding closes on the last chord they leave. Events are appended track by track with
 * a tick and an order, not sorted by time.
 */
#include "content/generator/Arranger.h"

#include <algorithm>

#include "content/generator/LyricLine.h"

namespace {

// The values index tracks_, and kTrackCount gives its size, so a new track goes before it.
enum TrackIndex { kConductor, kWords, kMelody, kChords, kBass, kDrums, kTrackCount };
constexpr int kChordChannel = 1;
constexpr int kBassChannel = 2;
// Channels count from 0 here, so 9 is the tenth channel, which General MIDI keeps for percussion.
constexpr int kDrumChannel = 9;

constexpr int kKick = 36;
constexpr int kSideStick = 37;
constexpr int kSnare = 38;
constexpr int kClosedHiHat = 42;
constexpr int kCrash = 49;

constexpr int kLowestChordNote = 55;  // G3: chords sit below the tune
constexpr int kLowestBassNote = 40;   // E2

// Among events of one tick: settings first, then releases, then new notes.
constexpr int kSettingOrder = 0;
// When a pitch is struck again on the tick of its release, the release has to come first, or it
// would silence the new note.
constexpr int kReleaseOrder = 1;
constexpr int kNoteOrder = 2;

SmfWriter::Event Channel(int tick, int order, int status, int a, int b) {
    return {tick,
            order,
            {static_cast<std::uint8_t>(status), static_cast<std::uint8_t>(a),
             static_cast<std::uint8_t>(b)}};
}

bool IsTune(const SongSheet::Section& section) {
    return section.part == SongSheet::Part::Sing || section.part == SongSheet::Part::Play;
}

}  // namespace

Arranger::Arranger(const SongSheet& sheet, const std::string& title, const std::string& artist)
    : sheet_(sheet), tracks_(kTrackCount) {
    PlaceBars();
    AddSettings(title, artist);
    AddMelody();
    for (const auto& section : sheet_.sections) {
        if (section.part == SongSheet::Part::Sing)
            AddWords(section);
    }
    for (const auto& placed : bars_) {
        if (sheet_.strumming == "hold") {
            AddHeldChords(placed);
        } else {
            AddBeats(placed);
        }
    }
    AddEnding();
}

// Lays the bars end to end in ticks. A short first bar of a section is a pickup and belongs at the
// end of a full bar: with 1920 ticks to the bar, a pickup of 480 has offset 1440. If the cursor
// does not stand at that offset, the bar before is shortened or lengthened until it does.
void Arranger::PlaceBars() {
    const int full = sheet_.BarTicks();
    int cursor = 0;
    int position = 0;  // where the cursor stands within a full bar
    for (const auto& section : sheet_.sections) {
        const auto& bars = IsTune(section) ? sheet_.tunes.at(section.tune) : section.bars;
        for (std::size_t i = 0; i < bars.size(); ++i) {
            const int offset = i == 0 && bars[i].ticks < full ? full - bars[i].ticks : 0;
            if (position != offset) {
                PlacedBar& before = bars_.back();
                const int pickup = full - offset;
                // For the 480-tick pickup after a 1920-tick bar without notes, that bar shrinks to
                // 1440 and the cursor moves back 480, so no time is added. A bar with notes is
                // never cut; it takes the other branch.
                if (position == 0 && before.bar->notes.empty() && before.length > pickup) {
                    // A pickup after an intro comes in on the intro's last beats.
                    before.length -= pickup;
                    cursor -= pickup;
                } else {
                    // The bar before ends early: the accompaniment fills it up to the next bar.
                    const int pad = (offset - position + full) % full;
                    // From position 1440 to a full bar at offset 0 the pad is (0 - 1440 + 1920) %
                    // 1920 = 480. Adding full keeps the remainder from going negative.
                    before.length += pad;
                    cursor += pad;
                }
            }
            // The length starts as the bar's own ticks; the next bar placed may still change it.
            // The pointers lead into sheet_, whose bars must stay in place while bars_ is used.
            bars_.push_back({&bars[i], &section, cursor, offset, bars[i].ticks});
            cursor += bars[i].ticks;
            position = (offset + bars[i].ticks) % full;
        }
    }
    // Fills up the last bar, so that the ending starts on a bar line.
    if (position != 0)
        bars_.back().length += full - position;
}

void Arranger::AddSettings(const std::string& title, const std::string& artist) {
    auto& conductor = tracks_[kConductor].events;
    conductor.push_back(SmfWriter::Meta(0, 0x03, title));
    // Microseconds per quarter note, stored as three bytes, highest first: a tempo of 120 gives
    // 500000, or 07 A1 20 in hex.
    const int micros = 60'000'000 / sheet_.tempo;
    conductor.push_back(
        SmfWriter::Meta(0, 0x51,
                        {static_cast<char>(micros >> 16), static_cast<char>(micros >> 8),
                         static_cast<char>(micros)}));
    // The denominator is stored as a power of two, so the 2 stands for quarter notes; only the
    // beats vary.
    conductor.push_back(SmfWriter::Meta(0, 0x58, {static_cast<char>(sheet_.beats), 2, 24, 8}));

    // Soft Karaoke header lines, all at the first tick, before the first word.
    auto& words = tracks_[kWords].events;
    words.push_back(SmfWriter::Meta(0, 0x03, "Words"));
    // Title and artist share the @T mark, so only their order tells them apart.
    std::vector<std::string> header = {"@KMIDI KARAOKE FILE", "@V0100", "@LENGL", "@T" + title,
                                       "@T" + artist};
    for (const auto& info : sheet_.info)
        header.push_back("@I" + info);
    for (const auto& line : header)
        words.push_back(SmfWriter::Meta(0, 0x01, line));

    struct Instrument {
        int track;
        int channel;
        int program;
        int volume;
        int pan;
        const char* name;
    };
    const Instrument instruments[] = {
        {kMelody, kMelodyChannel, sheet_.melodyProgram, 110, 64, "Melody"},
        {kChords, kChordChannel, sheet_.chordProgram, 80, 44, "Chords"},
        {kBass, kBassChannel, sheet_.bassProgram, 100, 64, "Bass"},
        {kDrums, kDrumChannel, 1, 80, 80, "Drums"},
    };
    for (const auto& instrument : instruments) {
        auto& events = tracks_[instrument.track].events;
        events.push_back(SmfWriter::Meta(0, 0x03, instrument.name));
        // Built by hand because a program change has a single data byte, while Channel writes two.
        // The sheet counts programs from 1 and the file from 0.
        events.push_back({0,
                          kSettingOrder,
                          {static_cast<std::uint8_t>(0xC0 | instrument.channel),
                           static_cast<std::uint8_t>(instrument.program - 1)}});
        events.push_back(
            Channel(0, kSettingOrder, 0xB0 | instrument.channel, 7, instrument.volume));
        events.push_back(Channel(0, kSettingOrder, 0xB0 | instrument.channel, 10, instrument.pan));
        events.push_back(Channel(0, kSettingOrder, 0xB0 | instrument.channel, 91, 40));
    }
}

void Arranger::Note(int track, int channel, int tick, int ticks, int pitch, int velocity) {
    auto& events = tracks_[track].events;
    events.push_back(Channel(tick, kNoteOrder, 0x90 | channel, pitch, velocity));
    // The release comes at least one tick after the start. At the same tick it would sort before
    // its own note, which would then never end; a held span of 20 ticks or less asks for such a
    // length.
    events.push_back(Channel(tick + std::max(ticks, 1), kReleaseOrder, 0x80 | channel, pitch, 0));
}

void Arranger::Chord(const ChordSymbol& chord, int tick, int ticks, int velocity) {
    for (int pitchClass : chord.PitchClasses()) {
        Note(kChords, kChordChannel, tick, ticks, Voice(pitchClass, kLowestChordNote), velocity);
    }
}

void Arranger::AddMelody() {
    struct Timed {
        int tick;
        const SongSheet::Note* note;
    };
    // The notes of all bars go into one list, so that a tie can run over a bar line.
    std::vector<Timed> notes;
    for (const auto& placed : bars_) {
        int tick = placed.start;
        for (const auto& note : placed.bar->notes) {
            notes.push_back({tick, &note});
            tick += note.ticks;
        }
    }
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const auto& note = *notes[i].note;
        // Rests have a negative pitch. A note tied to the one before is already counted in that
        // note's length.
        if (note.pitch < 0 || (i > 0 && notes[i - 1].note->tied))
            continue;
        int ticks = note.ticks;
        // Adds up the tied run: 480 tied to 240 gives 720, released 60 early at 660, while a lone
        // 240 is released 30 early. The run has to end in an untied note, as each tied one reads
        // its successor.
        for (std::size_t j = i; notes[j].note->tied; ++j)
            ticks += notes[j + 1].note->ticks;
        // Released a little early, so that a repeated note is heard again.
        Note(kMelody, kMelodyChannel, notes[i].tick, ticks - std::min(ticks / 8, 60), note.pitch,
             100);
    }
}

void Arranger::AddWords(const SongSheet::Section& section) {
    std::vector<int> starts;  // of the notes that take a syllable
    bool continuing = false;
    for (const auto& placed : bars_) {
        // Compared by address, because several sections may sing the same tune and share its bars.
        if (placed.section != &section)
            continue;
        int tick = placed.start;
        for (const auto& note : placed.bar->notes) {
            if (note.pitch >= 0 && !continuing)
                starts.push_back(tick);
            continuing = note.tied;
            tick += note.ticks;
        }
    }
    std::size_t next = 0;
    for (std::size_t line = 0; line < section.lines.size(); ++line) {
        const auto syllables = LyricLine::Split(section.lines[line]);
        for (std::size_t i = 0; i < syllables.size(); ++i, ++next) {
            const auto& syllable = syllables[i];
            // A hold writes no text but still uses up a note, as the loop step advances next. More
            // sung syllables than notes make starts.at throw.
            if (syllable.hold)
                continue;
            // A paragraph mark opens the section, a line mark each further line.
            std::string text = syllable.text;
            if (i == 0) {
                text = (line == 0 ? "\\" : "/") + text;
            } else if (syllable.startsWord) {
                text = " " + text;
            }
            tracks_[kWords].events.push_back(SmfWriter::Meta(starts.at(next), 0x01, text));
        }
    }
}

// Finds the chord that sounds at a tick. The last span runs to the end of the placed bar, whatever
// its own ticks, and so follows any shortening or lengthening by PlaceBars. Null means no chord
// there; spanStart is set whenever a span is found, even one without a chord, and is otherwise
// left alone.
const ChordSymbol* Arranger::ChordAt(const PlacedBar& placed, int tick, int& spanStart) const {
    int start = placed.start;
    const auto& spans = placed.bar->chords;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const int end =
            i + 1 == spans.size() ? placed.start + placed.length : start + spans[i].ticks;
        if (tick < end) {
            spanStart = start;
            return spans[i].chord ? &*spans[i].chord : nullptr;
        }
        start = end;
    }
    return nullptr;
}

void Arranger::AddHeldChords(const PlacedBar& placed) {
    const int beat = sheet_.BeatTicks();
    int start = placed.start;
    const auto& spans = placed.bar->chords;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const int end =
            i + 1 == spans.size() ? placed.start + placed.length : start + spans[i].ticks;
        if (spans[i].chord) {
            // Ends 20 ticks early, so that the next chord is struck afresh.
            Chord(*spans[i].chord, start, end - start - 20, 56);
            Note(kBass, kBassChannel, start, end - start - 20,
                 Voice(spans[i].chord->Bass(), kLowestBassNote), 84);
            lastChord_ = spans[i].chord;
        }
        start = end;
    }
    for (int at = placed.start; at < placed.start + placed.length; at += beat) {
        int spanStart = 0;
        if (ChordAt(placed, at, spanStart) != nullptr) {
            // The offset turns a place in the bar into a beat number: the start of a 480-tick
            // pickup with offset 1440 is beat 3.
            AddDrums((placed.offset + at - placed.start) / beat, at, placed.start + placed.length);
        }
    }
}

void Arranger::AddBeats(const PlacedBar& placed) {
    const int beat = sheet_.BeatTicks();
    // Beats of the full bar that this bar covers; a pickup covers only the last ones.
    const int firstBeat = (placed.offset + beat - 1) / beat;
    const int barEnd = placed.start + placed.length;
    for (int beatOfBar = firstBeat;; ++beatOfBar) {
        // With beats of 480, a pickup of 720 ticks has offset 1200: its first whole beat is 3, 240
        // ticks after its start. In a lengthened bar the numbers run on past the last beat, so
        // beat 0 comes only once.
        const int at = placed.start + beatOfBar * beat - placed.offset;
        if (at >= barEnd)
            break;
        int spanStart = 0;
        const ChordSymbol* chord = ChordAt(placed, at, spanStart);
        // Where the sheet has no chord the drums rest too. lastChord_ stays, so the same chord
        // coming back does not count as new.
        if (chord == nullptr)
            continue;
        AddDrums(beatOfBar, at, barEnd);
        const bool bassBeat = beatOfBar == 0 || (sheet_.beats == 4 && beatOfBar == 2);
        const bool newChord = !lastChord_ || !(*lastChord_ == *chord);
        // A chord that changes off the bass beats gets a bass note as well as its strum, but only
        // if it starts exactly on this beat.
        if (bassBeat || (newChord && spanStart == at))
            AddBass(*chord, newChord, at);
        if (!bassBeat)
            Chord(*chord, at, beat * 55 / 100, 60);
        lastChord_ = *chord;
    }
}

void Arranger::AddBass(const ChordSymbol& chord, bool newChord, int tick) {
    // A new chord starts on its own bass note, and further notes alternate: four in a row give
    // Bass, Fifth, Root, Fifth.
    bassOnRoot_ = newChord || !bassOnRoot_;
    const int pitchClass = newChord ? chord.Bass() : bassOnRoot_ ? chord.Root() : chord.Fifth();
    Note(kBass, kBassChannel, tick, sheet_.BeatTicks() * 9 / 10, Voice(pitchClass, kLowestBassNote),
         88);
}

void Arranger::AddDrums(int beatOfBar, int tick, int barEnd) {
    if (sheet_.drums == "none")
        return;
    const int beat = sheet_.BeatTicks();
    const bool band = sheet_.drums == "band";
    // Beats 1 and 2 in a bar of three, otherwise the odd beats. In four, a band plays kick on 0
    // and 2 and snare on 1 and 3; the lighter style plays kick on 0 and side stick on 1 and 3.
    const bool backBeat = sheet_.beats == 3 ? beatOfBar > 0 : beatOfBar % 2 == 1;
    auto hit = [&](int at, int drum, int velocity) {
        Note(kDrums, kDrumChannel, at, 60, drum, velocity);
    };
    // Sounds once in a song. A pickup has no beat 0, so the crash waits for the bar after it.
    if (!crashed_ && beatOfBar == 0) {
        hit(tick, kCrash, 80);  // the first full bar with drums
        crashed_ = true;
    }
    hit(tick, kClosedHiHat, band ? 62 : 42);
    // The half beat is left out where the bar ends before it, so it does not spill into the next
    // bar.
    if (band && tick + beat / 2 < barEnd)
        hit(tick + beat / 2, kClosedHiHat, 40);
    if (beatOfBar == 0 || (band && sheet_.beats == 4 && beatOfBar == 2))
        hit(tick, kKick, band ? 90 : 62);
    if (backBeat && band)
        hit(tick, kSnare, sheet_.beats == 3 ? 46 : 78);
    if (backBeat && !band && sheet_.beats != 3)
        hit(tick, kSideStick, 46);
}

void Arranger::AddEnding() {
    // Needs at least one placed bar. The final chord rings for one bar after it, over its root
    // rather than its bass note; a song without chords ends on the drums alone.
    const int end = bars_.back().start + bars_.back().length;
    const int ring = sheet_.BarTicks();
    if (lastChord_) {
        Chord(*lastChord_, end, ring - 20, 58);
        Note(kBass, kBassChannel, end, ring - 20, Voice(lastChord_->Root(), kLowestBassNote), 88);
    }
    if (sheet_.drums != "none") {
        Note(kDrums, kDrumChannel, end, 60, kCrash, 84);
        Note(kDrums, kDrumChannel, end, 60, kKick, 80);
    }
    // Leaves a quarter note of silence after the ring.
    endTick_ = end + ring + SongSheet::kTicksPerQuarter;
}
