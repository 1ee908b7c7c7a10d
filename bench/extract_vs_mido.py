#!/usr/bin/python3
"""Lyric extraction throughput: karaoke-tool's extract job against python3-mido reading the same
MIDI and KAR files and writing the same lyric texts, measured in one run as CPU time (user and
system) of each side's process, so that waits on the disk count for neither. Prints files per
CPU second and MB per CPU second for both and the ratio (peer's CPU time / ours; above 1 means
ours takes less).

usage: extract_vs_mido.py KARAOKE_TOOL [CORPUS] [--copies N] [--rounds N]
"""
import argparse
import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import time

PEER = r'''
import os, sys, mido
folder = sys.argv[1]
offset = int(sys.argv[2])
out = os.path.join(folder, "peer")
os.makedirs(out, exist_ok=True)
for name in os.listdir(folder):
    stem, ext = os.path.splitext(name)
    if ext not in (".mid", ".kar"):
        continue
    try:
        song = mido.MidiFile(os.path.join(folder, name), clip=True)
    except Exception:
        continue
    fragments = {}
    for track in song.tracks:
        tick = 0
        for message in track:
            tick += message.time
            if message.is_meta and message.type in ("text", "lyrics"):
                fragments.setdefault(tick, message.text)
    lines = []
    if len(fragments) >= 11:
        for tick in sorted(fragments):
            text = fragments[tick].replace("/", "<b>").replace("\\", "<b>").replace("\n", "<b>")
            lines.append("%d %s\n" % (tick + offset, text))
    with open(os.path.join(out, stem + ".txt"), "w", encoding="utf-8") as f:
        f.write("".join(lines))
'''


def songs_of(corpus):
    """MIDI and KAR files of the corpus, leaving out those taken from other karaoke players."""
    for root, _, files in os.walk(corpus):
        if "karaoke-player" in os.path.relpath(root, corpus):
            continue
        for name in sorted(files):
            if os.path.splitext(name)[1] in (".mid", ".kar"):
                yield os.path.join(root, name)


def lyric_time_offset(here):
    """The lyric time offset as the app and the tool define it."""
    with open(os.path.join(here, "..", "core", "LyricFormat.h"), encoding="utf-8") as header:
        return int(re.search(r"kTimeOffset = (\d+);", header.read()).group(1))


def cpu_seconds(command):
    """User and system CPU time of the command's process and its children."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("tool")
    parser.add_argument("corpus", nargs="?", default=os.path.join(here, "..", "..", "shared", "corpus"))
    parser.add_argument("--copies", type=int, default=8, help="copies of each file in the folder")
    parser.add_argument("--rounds", type=int, default=3, help="runs of each side; the best counts")
    args = parser.parse_args()
    offset = str(lyric_time_offset(here))

    with tempfile.TemporaryDirectory() as folder:
        files = 0
        size = 0
        for copy in range(args.copies):
            for song in songs_of(args.corpus):
                stem, ext = os.path.splitext(os.path.relpath(song, args.corpus).replace("/", "_"))
                shutil.copyfile(song, os.path.join(folder, "%s_%d%s" % (stem, copy, ext)))
                files += 1
                size += os.path.getsize(song)
        ours = min(cpu_seconds([args.tool, "extract-quiet", folder]) for _ in range(args.rounds))
        peer = min(cpu_seconds([sys.executable, "-c", PEER, folder, offset])
                   for _ in range(args.rounds))

    megabytes = size / 1e6
    print("%d files, %.1f MB" % (files, megabytes))
    print("%-28s %10s %10s %10s" % ("", "CPU s", "files/s", "MB/s"))
    for name, seconds in (("karaoke-tool extract-quiet", ours), ("python3-mido", peer)):
        print("%-28s %10.3f %10.0f %10.1f" % (name, seconds, files / seconds, megabytes / seconds))
    print("CPU throughput ratio (karaoke-tool / python3-mido): %.2f (aim: above 1)" % (peer / ours))


if __name__ == "__main__":
    main()
