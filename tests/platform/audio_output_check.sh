#!/usr/bin/env bash
# The audio output on PulseAudio (started with a null sink where none runs): a device is found,
# the check program's test tone reaches it, the output rests while the tone is silent and plays
# again when woken. How often the output ran dry is printed, not judged: that depends on how
# busy the machine is, and bench/audio_underrun_check.sh measures it.
#
#   tests/platform/audio_output_check.sh path/to/karaoke-audio-check
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"

PULSE_SERVER="$("$here/../../scripts/start-pulseaudio.sh")"
export PULSE_SERVER QT_QPA_PLATFORM=offscreen
echo "PulseAudio server: $PULSE_SERVER"

work="$(mktemp -d)"
listener=""
trap '[[ -z "$listener" ]] || kill "$listener" 2>/dev/null; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

# What the device gets, from before the tone starts until the check has ended.
parec -d @DEFAULT_MONITOR@ --raw --format=s16le --rate=48000 --channels=1 --latency-msec=20 \
    >"$work/heard.raw" 2>"$work/parec.log" &
listener=$!
for _ in $(seq 400); do
    [[ -s "$work/heard.raw" ]] && break
    kill -0 "$listener" 2>/dev/null || { cat "$work/parec.log"; fail "cannot listen to the device"; }
    sleep 0.05
done
[[ -s "$work/heard.raw" ]] || fail "the device's monitor gave nothing in 20 s"

"$program" --seconds 4 >"$work/report"
kill "$listener" && wait "$listener" 2>/dev/null || true
listener=""
cat "$work/report"

field() { sed -n "s/^$1: //p" "$work/report"; }
[[ "$(field 'silent clock')" == no ]] || fail "no audio device; the engine ran on its silent clock"
peak="$(od -An -v -td2 -w2 "$work/heard.raw" |
    awk '{ v = $1 < 0 ? -$1 : $1; if (v > m) m = v } END { print m + 0 }')"
echo "device heard a peak of $peak / 32767"
((peak >= 1000)) || fail "the tone did not reach the device"
(("$(field 'rests while silent')" > 0)) || fail "the output did not rest while the tone was silent"
woken="$(field 'rendered after wake' | cut -d' ' -f1)"
awk -v s="$woken" 'BEGIN { exit !(s > 0) }' || fail "the output did not play again when woken"
echo "OK"
