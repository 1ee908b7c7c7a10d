/*
 * Parses a song's MIDI bytes and joins its notes, sung ticks and lyric line starts into one
 * melody.
 */
#include "app/scene/SongMelodies.h"

#include "app/controller/GameManager.h"
#include "midi/MelodyChannel.h"
#include "midi/MidiFile.h"
#include "midi/SongNotes.h"

pitch::SongMelody SongMelodies::Of(const std::string& fileMidi) const {
    const auto bytes = control_.GetBytesFromRes(fileMidi);
    if (!bytes)
        return {};
    try {
        const midi::MidiFile file = midi::MidiFile::Load(*bytes);
        const auto lyrics = resources_.LoadText(controller::GameManager::LyricResourceOf(fileMidi));
        return pitch::SongMelody::Of(midi::SongNotes::Of(file), midi::SungTicks(file),
                                     pitch::SongMelody::LineStartTicks(lyrics ? *lyrics : ""));
    } catch (const midi::MidiLoadError&) {
        // Of the exceptions, only MidiLoadError is turned into an empty melody; others reach the
        // caller.
        return {};
    }
}
