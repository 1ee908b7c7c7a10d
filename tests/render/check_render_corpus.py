"""Renders every file of a MIDI corpus with karaoke-render and checks the outcome.

Every file either renders to a WAV file with exit status 0, or is refused with exit status 1,
a one-line error and no output file. For the files that an independent reader (mido) also
reads, the ticks, commands and meta types that --events lists must be exactly the file's
events, in ascending tick.
"""

import os
from collections import Counter
import struct
import subprocess
import sys
import tempfile

import mido
from mido.midifiles.meta import _META_SPEC_BY_TYPE, UnknownMetaMessage

KINDS = {
    "note_off": 0x80, "note_on": 0x90, "polytouch": 0xA0, "control_change": 0xB0,
    "program_change": 0xC0, "aftertouch": 0xD0, "pitchwheel": 0xE0, "sysex": 0xF0,
}


# Damaged files that this reader deliberately reads differently from the strict one: "more"
# where we also read track chunks beyond the count the header claims, "fewer" where a track goes
# on after its end-of-track event, which ends the track for us.
DELIBERATE = {
    "drywetmidi/Invalid/Extra Track Chunk/arkanoid_modified.mid": "more",
    "music21/test04.mid": "more",
    "drywetmidi/Invalid/Invalid Chunk Size/BOLTON.How i supposed to live k.mid": "fewer",
}


def contains(larger, smaller):
    """True when every event of `smaller` is in `larger`, counting repeats."""
    remaining = Counter(larger)
    remaining.subtract(Counter(smaller))
    return all(count >= 0 for count in remaining.values())


def expected_events(path):
    """(tick, command, meta type) of every event, as an independent reader sees them."""
    midi = mido.MidiFile(path)
    events = []
    for track in midi.tracks:
        tick = 0
        for message in track:
            tick += message.time
            if isinstance(message, UnknownMetaMessage):
                events.append((tick, 255, message.type_byte))
            elif message.is_meta:
                events.append((tick, 255, _META_SPEC_BY_TYPE[message.type].type_byte))
            elif message.type in KINDS:
                events.append((tick, KINDS[message.type], 0))
    return sorted(events)


def rendered_events(lines):
    events = []
    for line in lines:
        tick, command, meta_type, _text = line.split("\t", 3)
        events.append((int(tick), int(command), int(meta_type)))
    return events


def check_wav(path):
    with open(path, "rb") as wav:
        header = wav.read(44)
    riff, _, wave, fmt = struct.unpack("<4sI4s4s", header[:16])
    channels, rate, bits = struct.unpack("<HI", header[22:28]) + struct.unpack("<H", header[34:36])
    size = os.path.getsize(path)
    data_bytes = struct.unpack("<I", header[40:44])[0]
    assert (riff, wave, fmt) == (b"RIFF", b"WAVE", b"fmt "), "not a WAV header"
    assert (channels, rate, bits) == (2, 8000, 16), (channels, rate, bits)
    assert data_bytes == size - 44 and data_bytes > 0, "data length wrong"


def main(render, corpus):
    if not os.path.isdir(corpus):
        print(f"FAIL the MIDI corpus folder {corpus} is missing; configure the build with "
              "-DKARAOKE_CORPUS_DIR=FOLDER")
        return 1
    failures = []
    compared = rendered = refused = 0
    with tempfile.TemporaryDirectory() as scratch:
        files = sorted(os.path.join(folder, name) for folder, _, names in os.walk(corpus)
                       for name in names if not name.endswith((".md", ".tsv")))
        for index, path in enumerate(files):
            out = os.path.join(scratch, f"{index}.wav")
            run = subprocess.run([render, "--rate", "8000", "--events", path, out],
                                 capture_output=True, text=True, timeout=300)
            name = os.path.relpath(path, corpus)
            if run.returncode == 1:
                refused += 1
                if os.path.exists(out) or run.stderr.count("\n") != 1:
                    failures.append(f"{name}: refused without a one-line error, or left a file")
                continue
            if run.returncode != 0:
                failures.append(f"{name}: exit status {run.returncode}: {run.stderr.strip()}")
                continue
            rendered += 1
            try:
                check_wav(out)
            except AssertionError as error:
                failures.append(f"{name}: {error}")
            os.remove(out)
            ours = rendered_events(run.stdout.split("\n")[:-1])
            if ours != sorted(ours, key=lambda e: e[0]):
                failures.append(f"{name}: events not in ascending tick")
            try:
                theirs = expected_events(path)
            except Exception:  # damaged files that the strict reader gives up on
                continue
            compared += 1
            difference = DELIBERATE.get(name)
            if difference == "more" and contains(ours, theirs):
                continue
            if difference == "fewer" and contains(theirs, ours):
                continue
            if sorted(ours) != theirs:
                missing = len(set(theirs) - set(ours))
                extra = len(set(ours) - set(theirs))
                failures.append(f"{name}: events differ ({missing} missing, {extra} extra)")
    if rendered < 50 or compared < 50:
        failures.append(f"the corpus {corpus} holds too few songs to check")
    print(f"{rendered} rendered, {refused} refused, {compared} compared event by event")
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
