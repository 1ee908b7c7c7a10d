#!/usr/bin/env bash
# Start-up time of the app to the first frame of its song list, against a bare Qt Quick window
# started the same way in the same run, with the shipped songs and with generated catalogues
# of 100,000 and 1,000,000 songs. Prints each median, its ratio to the bare window's and the
# ratio aimed at, and the time until the app answers a tap: a tap on the search button made as
# soon as the song list is on screen, answered by the frame that shows the search field.
#
#   bench/startup_vs_bare_qt.sh BUILD_DIR [RUNS]
#
# Both programs run offscreen (QT_QPA_PLATFORM=offscreen) and write the wall clock of their
# first frame (the app then taps and quits: --startup-stamp); the time counts from just before
# the program is started. Each run of the app starts on a fresh data folder where only the
# privacy consent was accepted, so that its panel leaves the tapped search button free. The app
# plays its sound through PulseAudio (scripts/start-pulseaudio.sh starts a null sink when no
# server answers), as it would on a desktop.
set -euo pipefail

if [[ $# -lt 1 ]]; then
    echo "usage: $0 BUILD_DIR [RUNS]" >&2
    exit 64
fi
build="$(cd "$1" && pwd)"
runs="${2:-11}"
here="$(cd "$(dirname "$0")" && pwd)"
karaoke="$build/app/desktop/karaoke"
bare="$build/bench/bare-quick-window"
shipped="$(sed -n 's/^KARAOKE_RESOURCES_DIR:PATH=//p' "$build/CMakeCache.txt")"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
PULSE_SERVER="$("$here/../scripts/start-pulseaudio.sh")"
export PULSE_SERVER

# Catalogues of 100,000 and 1,000,000 songs, every entry naming one of the test songs.
python3 "$here/../tests/e2e/make_songs.py" "$work/songs"
for count in 100000 1000000; do
    cp -r "$work/songs" "$work/big$count"
    python3 - "$work/big$count" "$count" <<'PY'
import os, sys
folder, count = sys.argv[1], int(sys.argv[2])
files = sorted(f for f in os.listdir(os.path.join(folder, "Midis")) if f.endswith(".mid.bytes"))
with open(os.path.join(folder, "list_data.txt"), "w", encoding="utf-8") as out:
    out.write("name,artist,filemidi,urlmidi\n")
    for n in range(count):
        out.write(f"Song number {n + 1},Artist {n % 997 + 1},{files[n % len(files)]},\n")
PY
done

# Microseconds from the start of the program to each of the moments it stamps, in order.
stamps_us() {
    local start stamps stamp
    start="$(date +%s%N)"
    stamps="$("$@" 2>/dev/null | sed -n 's/^\(first-frame\|answers-tap\) //p')"
    [[ -n "$stamps" ]] || { echo "no first frame from $1" >&2; exit 1; }
    for stamp in $stamps; do
        echo $(((stamp - start) / 1000))
    done
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); printf "%.1f", (NR % 2) ? v[m] / 1000 : (v[m] + v[m + 1]) / 2000 }'
}

# Side by side: each run of the app follows a run of the bare window, so both see the same
# machine load. The first run of each warms the caches and is not counted.
measure() {
    local label="$1" resources="$2" aim="$3"
    : >"$work/bare.$label" && : >"$work/app.$label" && : >"$work/tap.$label"
    for ((run = 0; run <= runs; run++)); do
        rm -rf "$work/data" && mkdir -p "$work/data"
        echo '{"PPPanel": 1}' >"$work/data/preferences.json"
        local b a
        b="$(stamps_us "$bare")"
        a="$(stamps_us "$karaoke" --resources "$resources" --data "$work/data" --startup-stamp)"
        [[ "$(wc -l <<<"$a")" -eq 2 ]] || { echo "the app did not answer the tap" >&2; exit 1; }
        if ((run > 0)); then
            echo "$b" >>"$work/bare.$label"
            head -n 1 <<<"$a" >>"$work/app.$label"
            tail -n 1 <<<"$a" >>"$work/tap.$label"
        fi
    done
    local bare_ms app_ms tap_ms
    bare_ms="$(median <"$work/bare.$label")"
    app_ms="$(median <"$work/app.$label")"
    tap_ms="$(median <"$work/tap.$label")"
    printf "%-34s app %7.1f ms   bare Qt Quick %6.1f ms   ratio %.2f (aim: at most %s)   answers a tap at %.1f ms (%.2f times the bare window's first frame)\n" \
        "$label" "$app_ms" "$bare_ms" "$(awk -v a="$app_ms" -v b="$bare_ms" 'BEGIN { print a / b }')" \
        "$aim" "$tap_ms" "$(awk -v a="$tap_ms" -v b="$bare_ms" 'BEGIN { print a / b }')"
}

echo "start-up to the first frame, median of $runs runs"
if [[ -d "$shipped" ]]; then
    measure "shipped catalogue" "$shipped" 1.5
else
    echo "shipped catalogue: no songs at $shipped"
fi
measure "catalogue of 100,000 songs" "$work/big100000" 1.5
measure "catalogue of 1,000,000 songs" "$work/big1000000" 2
