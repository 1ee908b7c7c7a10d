#!/usr/bin/env python3
"""Writes a small resource store of songs for the end-to-end tests: a catalogue, scrambled
MIDI songs with a lyric event on every word from the first bar on, and their lyric files.

    make_songs.py FOLDER [ENTRIES]

With ENTRIES the catalogue lists that many songs, "Song 1" to "Song ENTRIES", each one of the
four songs in turn.
"""
import os
import re
import struct
import sys

DIVISION = 480
TEMPO_US = 600000  # 100 beats a minute

def lyric_time_offset():
    """The lyric time offset as the app and the tool define it."""
    header = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "core",
                          "LyricFormat.h")
    with open(header, encoding="utf-8") as text:
        return int(re.search(r"kTimeOffset = (\d+);", text.read()).group(1))


LYRIC_OFFSET = lyric_time_offset()
REPEATS = 5  # about 75 seconds a song
FILLERS = ((3, 0x4B), (9, 0x52))  # the scramble of the song resources

SONGS = [
    ("Morning Light", "The Dev Band", ["Wake up to the morning light", "Every colour shining bright",
                                       "Sing it loud and sing it true", "Here's a brand new day for you"]),
    ("River Song", "Anna Test", ["Down by the river we go", "Where the quiet waters flow",
                                 "Hold my hand and sing along", "This is our river song"]),
    ("City Nights", "Neon Lights", ["City nights are calling me", "Streets of gold as far as I see",
                                    "Dance until the break of day", "Let the music lead the way"]),
    ("Ocean Blue", "Sea Shells", ["Ocean blue beneath the sky", "Waves that whisper lullaby",
                                  "Sail away across the sea", "Come along and sing with me"]),
]


def vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(out)


def meta(kind, text):
    data = text.encode()
    return bytes([0xFF, kind]) + vlq(len(data)) + data


def song(title, lines):
    """The MIDI file and its lyric fragments (tick, text)."""
    events = [(0, b"\xff\x51\x03" + TEMPO_US.to_bytes(3, "big")), (0, b"\xc0\x00"),
              (0, b"\xc1\x30"), (0, meta(1, title))]
    lyrics = []
    tick = DIVISION * 4
    scale = [60, 62, 64, 65, 67, 69, 71, 72]
    for _ in range(REPEATS):
        for number, line in enumerate(lines):
            words = line.split()
            start = tick
            for place, word in enumerate(words):
                text = ("/" if place == 0 else "") + word + " "
                events.append((tick, meta(5, text)))
                lyrics.append((tick, text))
                note = scale[(number * 3 + place) % len(scale)]
                events += [(tick, bytes([0x90, note, 90])), (tick + DIVISION - 40, bytes([0x80, note, 0]))]
                tick += DIVISION
            root = [48, 53, 55, 50][number]
            for step in (0, 4, 7):
                events += [(start, bytes([0x91, root + step, 60])), (tick, bytes([0x81, root + step, 0]))]
            tick += DIVISION
    events.append((tick + DIVISION, b"\xff\x2f\x00"))
    events.sort(key=lambda event: event[0])
    track, last = b"", 0
    for at, data in events:
        track += vlq(at - last) + data
        last = at
    midi = b"MThd" + struct.pack(">IHHH", 6, 0, 1, DIVISION) + b"MTrk" + struct.pack(">I", len(track)) + track
    return midi, lyrics


def main(folder, entries=None):
    os.makedirs(os.path.join(folder, "Midis"), exist_ok=True)
    catalogue = "name,artist,filemidi,urlmidi\n"
    for title, artist, lines in SONGS:
        midi, lyrics = song(title, lines)
        scrambled = bytearray(midi)
        for at, filler in FILLERS:
            scrambled.insert(at, filler)
        base = f"{title} - {artist}"
        with open(os.path.join(folder, "Midis", base + ".mid.bytes"), "wb") as out:
            out.write(bytes(scrambled))
        with open(os.path.join(folder, "Midis", base + ".bytes.txt"), "w", encoding="utf-8") as out:
            for at, text in lyrics:
                out.write(f"{at + LYRIC_OFFSET} {text.replace('/', '<b>')}\n")
        catalogue += f"{title},{artist},{base}.mid.bytes,\n"
    if entries is not None:
        files = [f"{title} - {artist}.mid.bytes" for title, artist, _ in SONGS]
        catalogue = "name,artist,filemidi,urlmidi\n" + "".join(
            f"Song {n},Singer {n % 7},{files[n % len(files)]},\n" for n in range(1, entries + 1))
    with open(os.path.join(folder, "list_data.txt"), "w", encoding="utf-8") as out:
        out.write(catalogue)


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else None)
