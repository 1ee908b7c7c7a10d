#!/usr/bin/env bash
# How well a take lines up with the song once the lead is taken off: renders a shipped song with
# karaoke-render and plays its first seconds through the audio output while the microphone
# records, on a PulseAudio server whose default input hears its default output
# (scripts/start-pulseaudio.sh starts one where none runs). Prints each take's remaining offset
# and the worst against the aim, and the peak memory of a 300-second take.
#
#   bench/take_offset.sh BUILD_DIR [take_offset_bench options...]
#
# Exits 77, skipped, when no server answers or its default input does not hear its output.
set -uo pipefail
if [[ $# -lt 1 ]]; then
    echo "usage: $0 BUILD_DIR [take_offset_bench options...]" >&2
    exit 64
fi
build="$1"
shift
here="$(cd "$(dirname "$0")" && pwd)"

if ! PULSE_SERVER="$("$here/../scripts/start-pulseaudio.sh" 2>/dev/null)"; then
    echo "skipped: no PulseAudio server answers"
    exit 77
fi
export PULSE_SERVER QT_QPA_PLATFORM=offscreen
source="$(pactl info 2>/dev/null | sed -n 's/^Default Source: //p')"
if [[ "$source" != loopback ]]; then
    echo "skipped: the default input '$source' is not the loopback of the default output"
    exit 77
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
song="$build/content/songs/Twinkle Twinkle Little Star - Jane Taylor.mid"
"$build/render/karaoke-render" --rate 48000 "$song" "$scratch/song.wav" || exit 1
"$build/bench/take_offset_bench" "$@" "$scratch/song.wav"
