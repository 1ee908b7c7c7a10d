#!/usr/bin/env python3
"""Writes a resource store of one song for the highlight timing benchmark: a syllable every
half second or so, each on a short claves stroke of its own after silence, so that the moment
it is heard stands out in a capture of the output.

    make_beat_song.py FOLDER SYLLABLES

Prints the song's title.
"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from make_songs import FILLERS, LYRIC_OFFSET, meta, vlq  # noqa: E402

DIVISION = 480
TEMPO_US = 500000  # 960 ticks a second
TITLE, ARTIST = "Beat Song", "The Bench"
CLAVES = 75


def song(syllables):
    events = [(0, b"\xff\x51\x03" + TEMPO_US.to_bytes(3, "big")), (0, meta(1, TITLE))]
    lyrics = []
    tick = DIVISION * 8  # 4 s in, so that the watch has begun
    for k in range(syllables):
        text = ("/" if k % 4 == 0 else "") + "la "
        events.append((tick, meta(5, text)))
        lyrics.append((tick, text))
        events += [(tick, bytes([0x99, CLAVES, 120])), (tick + 60, bytes([0x89, CLAVES, 0]))]
        # Half a second and up to 100 ms more, spread over that range, so that the syllables
        # meet a frame at every phase whatever the window's frame rate.
        tick += 480 + (k * 61) % 97
    events.append((tick + DIVISION, b"\xff\x2f\x00"))
    events.sort(key=lambda event: event[0])
    track, last = b"", 0
    for at, data in events:
        track += vlq(at - last) + data
        last = at
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, DIVISION)
    return header + b"MTrk" + struct.pack(">I", len(track)) + track, lyrics


def main(folder, syllables):
    os.makedirs(os.path.join(folder, "Midis"), exist_ok=True)
    midi, lyrics = song(syllables)
    scrambled = bytearray(midi)
    for at, filler in FILLERS:
        scrambled.insert(at, filler)
    base = f"{TITLE} - {ARTIST}"
    with open(os.path.join(folder, "Midis", base + ".mid.bytes"), "wb") as out:
        out.write(bytes(scrambled))
    with open(os.path.join(folder, "Midis", base + ".bytes.txt"), "w", encoding="utf-8") as out:
        for at, text in lyrics:
            out.write(f"{at + LYRIC_OFFSET} {text.replace('/', '<b>')}\n")
    with open(os.path.join(folder, "list_data.txt"), "w", encoding="utf-8") as out:
        out.write(f"name,artist,filemidi,urlmidi\n{TITLE},{ARTIST},{base}.mid.bytes,\n")
    print(TITLE)


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]))
