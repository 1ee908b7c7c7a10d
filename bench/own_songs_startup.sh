#!/usr/bin/env bash
# Start-up with the index of the singer's own song folders holding 100,000 songs: the app's
# first frame against a bare Qt Quick window started the same way in the same run (aim: at
# most 1.5 times), and its song list's first frame and its answer to a tap made as soon as the
# list is on screen against the same app without own songs. Medians of 3 runs, each run of the
# app following a run of its peers so that all see the same machine load.
#
#   bench/own_songs_startup.sh BUILD_DIR [FILES]
set -euo pipefail

if [[ $# -lt 1 ]]; then
    echo "usage: $0 BUILD_DIR [FILES]" >&2
    exit 64
fi
build="$(cd "$1" && pwd)"
files="${2:-100000}"
runs=3
here="$(cd "$(dirname "$0")" && pwd)"
karaoke="$build/app/desktop/karaoke"
bare="$build/bench/bare-quick-window"
corpus="$(sed -n 's/^KARAOKE_CORPUS_DIR:[A-Z]*=//p' "$build/CMakeCache.txt")"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
PULSE_SERVER="$("$here/../scripts/start-pulseaudio.sh")"
export PULSE_SERVER

# The song folders and the index of their songs, as a scan left them.
"$build/bench/own_songs_bench" "$build/tool/karaoke-tool" "$corpus" "$files" "$work/own" >"$work/scan.txt"
cat "$work/scan.txt"

stamps_us() {
    local start stamps stamp
    start="$(date +%s%N)"
    stamps="$("$@" 2>/dev/null | sed -n 's/^\(first-frame\|home-frame\|answers-tap\) //p')"
    [[ -n "$stamps" ]] || { echo "no first frame from $1" >&2; exit 1; }
    for stamp in $stamps; do
        echo $(((stamp - start) / 1000))
    done
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); printf "%.1f", (NR % 2) ? v[m] / 1000 : (v[m] + v[m + 1]) / 2000 }'
}

# A data folder where only the privacy consent was accepted, with the own songs' index or not.
data_folder() {
    rm -rf "$work/data" && mkdir -p "$work/data"
    echo '{"PPPanel": 1}' >"$work/data/preferences.json"
    if [[ "$1" == own ]]; then
        cp "$work/own/data/"OwnSong* "$work/data/"
    fi
}

: >"$work/bare.ms" && : >"$work/plain.ms" && : >"$work/own.ms"
for ((run = 0; run <= runs; run++)); do
    b="$(stamps_us "$bare")"
    data_folder plain
    p="$(stamps_us "$karaoke" --data "$work/data" --startup-stamp)"
    data_folder own
    o="$(stamps_us "$karaoke" --data "$work/data" --startup-stamp)"
    [[ "$(wc -l <<<"$o")" -eq 3 && "$(wc -l <<<"$p")" -eq 3 ]] ||
        { echo "the app did not come home and answer the tap" >&2; exit 1; }
    # The first run warms the caches and is not counted.
    if ((run > 0)); then
        echo "$b" >>"$work/bare.ms"
        echo $p >>"$work/plain.ms"
        echo $o >>"$work/own.ms"
    fi
done
column() { awk -v c="$1" '{ print $c }' "$2" | median; }
bare_ms="$(median <"$work/bare.ms")"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "start-up with an index of $files own songs, median of $runs runs (bare Qt Quick window: $bare_ms ms)"
own_first="$(column 1 "$work/own.ms")"
printf "  first frame          %8.1f ms   ratio to the bare window %s (aim: at most 1.5)\n" \
    "$own_first" "$(ratio "$own_first" "$bare_ms")"
for moment in "song list's first frame:2" "answers a tap at:3"; do
    name="${moment%%:*}" c="${moment##*:}"
    own="$(column "$c" "$work/own.ms")" plain="$(column "$c" "$work/plain.ms")"
    printf "  %-20s %8.1f ms   without own songs %8.1f ms   ratio %s (aim: at most 1.05)\n" \
        "$name" "$own" "$plain" "$(ratio "$own" "$plain")"
done
