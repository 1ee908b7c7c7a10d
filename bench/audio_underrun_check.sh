#!/usr/bin/env bash
# Plays the audio check's test tone through PulseAudio for a while (60 s by default) and fails
# when the output ran dry even once, when no device was found, when the tone never reached
# the device, or when the output did not rest while the tone was silent.
#
#   bench/audio_underrun_check.sh path/to/karaoke-audio-check [seconds] [busy-loops]
#
# With busy-loops, that many shell loops spin beside it the whole time, to show the output keeps
# up on a machine whose every core is taken (one loop a core).
#
# Starts a PulseAudio daemon with a null sink when no server answers (scripts/start-pulseaudio.sh)
# and leaves it running for the next caller.
#
# No display is needed. The check program is a QCoreApplication, which loads no windowing plugin,
# so QT_QPA_PLATFORM does not matter to it; in the GUI app QT_QPA_PLATFORM=offscreen replaces only
# the windowing plugin, and audio still goes to PulseAudio. What audio needs is PULSE_SERVER (or
# a session's XDG_RUNTIME_DIR) pointing at a running server.
set -euo pipefail

if [[ $# -lt 1 ]]; then
    echo "usage: $0 path/to/karaoke-audio-check [seconds] [busy-loops]" >&2
    exit 64
fi
program="$1"
seconds="${2:-60}"
busy="${3:-0}"
here="$(cd "$(dirname "$0")" && pwd)"

PULSE_SERVER="$("$here/../scripts/start-pulseaudio.sh")"
export PULSE_SERVER QT_QPA_PLATFORM=offscreen
echo "PulseAudio server: $PULSE_SERVER"

report="$(mktemp)"
loops=()
trap 'rm -f "$report"; ((${#loops[@]} == 0)) || kill "${loops[@]}"' EXIT
for _ in $(seq "$busy"); do
    (while :; do :; done) &
    loops+=($!)
done
"$program" --seconds "$seconds" >"$report" &
check=$!

# Listen to what the device gets for a second while the tone plays.
peak=0
if awk -v s="$seconds" 'BEGIN { exit !(s >= 3) }'; then
    sleep 1
    peak="$(timeout 5 parec -d @DEFAULT_MONITOR@ --raw --format=s16le --rate=48000 --channels=1 \
        --latency-msec=20 2>/dev/null | head -c 96000 | od -An -v -td2 -w2 |
        awk '{ v = $1 < 0 ? -$1 : $1; if (v > m) m = v } END { print m + 0 }')" || true
fi
wait "$check"
cat "$report"

underruns="$(sed -n 's/^underruns: //p' "$report")"
rests="$(sed -n 's/^rests while silent: //p' "$report")"
silent="$(sed -n 's/^silent clock: //p' "$report")"
if [[ "$silent" != "no" ]]; then
    echo "FAIL: no audio device; the engine ran on its silent clock"
    exit 2
fi
if awk -v s="$seconds" 'BEGIN { exit !(s >= 3) }'; then
    echo "device heard a peak of $peak / 32767"
    if ((peak < 1000)); then
        echo "FAIL: the tone did not reach the device"
        exit 3
    fi
fi
if ((underruns > 0)); then
    echo "FAIL: $underruns underruns"
    exit 1
fi
if ((rests == 0)); then
    echo "FAIL: the output did not rest while the tone was silent"
    exit 4
fi
echo "OK"
