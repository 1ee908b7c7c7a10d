#!/usr/bin/env bash
# Start-up time of the app to the first frame of its loading scene and to the first frame of
# its song list, against a bare Qt Quick window started the same way in the same run, with the
# shipped songs and with generated catalogues of 100,000 and 1,000,000 songs. Prints each
# median and its ratio to the bare window's first frame: the loading scene's with the ratio
# aimed at, the song list's without one, as the loading bar and the wait after it take two
# seconds by design. Then the time until the app answers a tap: a tap on the search button made
# as soon as the song list is on screen, answered by the frame that shows the search field.
#
#   bench/startup_vs_bare_qt.sh BUILD_DIR [RUNS]
#
# Both programs run offscreen (QT_QPA_PLATFORM=offscreen) and write the wall clock of their
# first frame (the app also of its song list's, then taps and quits: --startup-stamp); the time
# counts from just before the program is started. Each run of the app starts on a fresh data
# folder where only the privacy consent was accepted, so that its panel leaves the tapped search
# button free. The app plays its sound through PulseAudio (scripts/start-pulseaudio.sh starts a
# null sink when no server answers), as it would on a desktop.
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
    stamps="$("$@" 2>/dev/null | sed -n 's/^\(first-frame\|home-frame\|answers-tap\) //p')"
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
    : >"$work/bare.$label" && : >"$work/app.$label" && : >"$work/home.$label" && : >"$work/tap.$label"
    for ((run = 0; run <= runs; run++)); do
        rm -rf "$work/data" && mkdir -p "$work/data"
        echo '{"PPPanel": 1}' >"$work/data/preferences.json"
        local b a
        b="$(stamps_us "$bare")"
        a="$(stamps_us "$karaoke" --resources "$resources" --data "$work/data" --startup-stamp)"
        [[ "$(wc -l <<<"$a")" -eq 3 ]] || { echo "the app did not come home and answer the tap" >&2; exit 1; }
        if ((run > 0)); then
            echo "$b" >>"$work/bare.$label"
            sed -n 1p <<<"$a" >>"$work/app.$label"
            sed -n 2p <<<"$a" >>"$work/home.$label"
            sed -n 3p <<<"$a" >>"$work/tap.$label"
        fi
    done
    local bare_ms app_ms home_ms tap_ms
    bare_ms="$(median <"$work/bare.$label")"
    app_ms="$(median <"$work/app.$label")"
    home_ms="$(median <"$work/home.$label")"
    tap_ms="$(median <"$work/tap.$label")"
    ratio() { awk -v a="$1" -v b="$bare_ms" 'BEGIN { printf "%.2f", a / b }'; }
    echo "$label (bare Qt Quick window: $bare_ms ms)"
    printf "  loading scene's first frame %8.1f ms   ratio %s (aim: at most %s)\n" \
        "$app_ms" "$(ratio "$app_ms")" "$aim"
    printf "  song list's first frame     %8.1f ms   ratio %s (no aim: the loading bar and the wait after it take 2 s by design)\n" \
        "$home_ms" "$(ratio "$home_ms")"
    printf "  answers a tap at            %8.1f ms   ratio %s\n" "$tap_ms" "$(ratio "$tap_ms")"
}

echo "start-up, median of $runs runs"
if [[ -d "$shipped" ]]; then
    measure "shipped catalogue" "$shipped" 1.2
else
    echo "shipped catalogue: no songs at $shipped"
fi
measure "catalogue of 100,000 songs" "$work/big100000" 1.2
measure "catalogue of 1,000,000 songs" "$work/big1000000" 1.2
