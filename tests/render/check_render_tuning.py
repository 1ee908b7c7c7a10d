"""karaoke-render --key and --tempo against the same song rewritten.

A song rendered with --key N lists the same events at the same ticks as the song with its notes
moved by N semitones in the file (the drums' and the notes leaving the MIDI range aside), each
note with the note number that sounds, and sounds the same; with --tempo P it sounds as the song
with its tempo scaled by P/100 in the file, while the ticks stay the file's own.
"""

import math
import os
import struct
import subprocess
import sys
import tempfile

import mido

RATE = 8000
LAGS = 64


def song():
    """Two instruments and the drums, a note at each end of the MIDI range, and a lyric."""
    midi = mido.MidiFile(ticks_per_beat=480)
    track = mido.MidiTrack()
    midi.tracks.append(track)
    track.append(mido.MetaMessage("set_tempo", tempo=500000, time=0))
    track.append(mido.Message("program_change", channel=0, program=0, time=0))
    track.append(mido.Message("program_change", channel=1, program=33, time=0))
    notes = [(0, 60), (1, 40), (9, 38), (0, 3), (0, 124), (0, 67), (9, 42)]
    for channel, note in notes:
        track.append(mido.Message("note_on", channel=channel, note=note, velocity=100, time=0))
        track.append(mido.MetaMessage("lyrics", text="la", time=0))
        track.append(mido.Message("note_off", channel=channel, note=note, velocity=0, time=240))
    track.append(mido.MetaMessage("end_of_track", time=480))
    return midi


def moved(midi, key):
    """The song with its notes moved by `key` semitones, the drums' kept, out-of-range notes
    left out (with their note-offs)."""
    out = mido.MidiFile(ticks_per_beat=midi.ticks_per_beat)
    for track in midi.tracks:
        new = mido.MidiTrack()
        carried = 0
        for message in track:
            if message.type in ("note_on", "note_off") and message.channel != 9:
                note = message.note + key
                if not 0 <= note <= 127:
                    carried += message.time
                    continue
                message = message.copy(note=note)
            new.append(message.copy(time=message.time + carried))
            carried = 0
        out.tracks.append(new)
    return out


def slowed(midi, percent):
    """The song with every tempo scaled to `percent` of its speed."""
    out = mido.MidiFile(ticks_per_beat=midi.ticks_per_beat)
    for track in midi.tracks:
        out.tracks.append(mido.MidiTrack(
            m.copy(tempo=round(m.tempo * 100 / percent)) if m.type == "set_tempo" else m
            for m in track))
    return out


def render(renderer, midi, scratch, name, *options):
    path = os.path.join(scratch, name + ".mid")
    midi.save(path)
    wav = os.path.join(scratch, name + ".wav")
    run = subprocess.run([renderer, "--rate", str(RATE), "--events", *options, path, wav],
                         capture_output=True, text=True, timeout=120, check=True)
    events = [tuple(line.split("\t")[:5]) for line in run.stdout.splitlines()]
    with open(wav, "rb") as file:
        data = file.read()[44:]
    left = struct.unpack(f"<{len(data) // 2}h", data)[::2]
    return events, left


def match(ours, theirs):
    """(lag, correlation) where `theirs` best matches `ours`, within LAGS frames either way."""
    length = min(len(ours), len(theirs)) - 2 * LAGS
    sound = theirs[LAGS:LAGS + length]
    energy = sum(x * x for x in sound)
    best = (0, -1.0)
    for lag in range(-LAGS, LAGS + 1):
        heard = ours[LAGS + lag:LAGS + lag + length]
        dot = sum(a * b for a, b in zip(heard, sound))
        correlation = dot / math.sqrt(energy * sum(x * x for x in heard))
        best = max(best, (lag, correlation), key=lambda b: b[1])
    return best


def note_events(events):
    """(tick, command, channel, note) of the note events."""
    return [(e[0], e[1], e[3], e[4]) for e in events if e[1] in ("128", "144")]


def main(renderer):
    failures = []
    original = song()
    with tempfile.TemporaryDirectory() as scratch:
        as_written, _ = render(renderer, original, scratch, "as-written")
        for key in (-12, 5, 12):
            ours, heard = render(renderer, original, scratch, f"key{key}", "--key", str(key))
            theirs, reference = render(renderer, moved(original, key), scratch, f"moved{key}")
            if [e[0] for e in ours] != [e[0] for e in as_written]:
                failures.append(f"--key {key}: the ticks are not the file's own")
            sounding = [e for e in note_events(ours) if e[3] != "-1"]
            if sounding != note_events(theirs):
                failures.append(f"--key {key}: the notes differ from the rewritten song's")
            lag, correlation = match(heard, reference)
            if lag != 0 or correlation < 0.99:
                failures.append(f"--key {key}: sounds unlike the rewritten song "
                                f"(lag {lag}, correlation {correlation:.4f})")
        for tempo in (50, 150):
            ours, heard = render(renderer, original, scratch, f"tempo{tempo}", "--tempo", str(tempo))
            _, reference = render(renderer, slowed(original, tempo), scratch, f"slowed{tempo}")
            if ours != as_written:
                failures.append(f"--tempo {tempo}: the events are not the file's own")
            lag, correlation = match(heard, reference)
            if abs(lag) > 1 or correlation < 0.99:
                failures.append(f"--tempo {tempo}: sounds unlike the song with its tempo scaled "
                                f"(lag {lag}, correlation {correlation:.4f})")
    for failure in failures:
        print("FAIL", failure)
    if not failures:
        print("karaoke-render plays keys and tempos as the songs rewritten")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
