#!/usr/bin/env bash
# Start-up of the app against a bare Qt Quick window started the same way in the same run, on an
# X display (Xvfb, Qt's default render loop) and offscreen, with the shipped songs and with
# generated catalogues of 100,000 and 1,000,000 songs. For each it prints the median of RUNS
# runs (by default 3, after one that warms the caches and is not counted), each figure with its
# aim:
#   - the loading scene's first frame, against the bare window's first frame (aim: at most 1.2
#     times);
#   - the song list's first frame (no aim: the loading bar and the wait after it take two seconds
#     by design) and the first frame that shows its first row, after the song list's first (aim:
#     0 ms, the same frame);
#   - when the app answers a tap on the search button made with the song list's first frame (the
#     frame that shows the search field);
#   - the CPU the app used until then, against the CPU of the bare window until its first frame
#     (aim on the X display: at most 3 times).
#
#   bench/startup_vs_bare_qt.sh BUILD_DIR [RUNS]
#
# Both programs write the wall clock of their moments (the app with --startup-stamp, which taps
# and quits once the tap is answered; the bare window quits after its first frame); the times
# count from just before the program is started, and the CPU is the user and system time of the
# whole process. Each run of the app starts on a fresh data folder where only the privacy consent
# was accepted and the song list's tutorial seen, so that neither covers the tapped search
# button. The app plays its sound
# through PulseAudio (scripts/start-pulseaudio.sh starts a null sink when no server answers), as
# it would on a desktop.
set -euo pipefail

if [[ $# -lt 1 ]]; then
    echo "usage: $0 BUILD_DIR [RUNS]" >&2
    exit 64
fi
build="$(cd "$1" && pwd)"
runs="${2:-3}"
here="$(cd "$(dirname "$0")" && pwd)"
karaoke="$build/app/desktop/karaoke"
bare="$build/bench/bare-quick-window"
shipped="$(sed -n 's/^KARAOKE_RESOURCES_DIR:PATH=//p' "$build/CMakeCache.txt")"

work="$(mktemp -d)"
xvfb=""
cleanup() {
    [[ -z "$xvfb" ]] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
PULSE_SERVER="$("$here/../scripts/start-pulseaudio.sh")"
export PULSE_SERVER
read -r display xvfb < <("$here/../scripts/start-xvfb.sh" "$work/xvfb.log")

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

# Runs the program; writes to $work/run one line per moment it stamped, its name and the
# microseconds from the program's start, then "cpu" and the process's CPU seconds.
stamp_run() {
    local start
    start="$(date +%s%N)"
    if ! { TIMEFORMAT='%U %S'; time "$@" >"$work/out" 2>/dev/null; } 2>"$work/time"; then
        echo "$1 failed" >&2
        exit 1
    fi
    awk -v start="$start" 'NF == 2 && $2 ~ /^[0-9]+$/ && length($2) > 12 { printf "%s %d\n", $1, ($2 - start) / 1000 }' \
        "$work/out" >"$work/run"
    awk '{ printf "cpu %.3f\n", $1 + $2 }' "$work/time" >>"$work/run"
}

# The value of a moment of the last run.
moment() {
    awk -v name="$1" '$1 == name { print $2; found = 1 } END { if (!found) exit 1 }' "$work/run" ||
        { echo "no $1 in a run of the app" >&2; exit 1; }
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); printf "%.3f", (NR % 2) ? v[m] : (v[m] + v[m + 1]) / 2 }'
}

# Side by side: each run of the app follows a run of the bare window, so both see the same
# machine load. The first run of each warms the caches and is not counted.
measure() {
    local label="$1" resources="$2"
    local figures="bare bare_cpu loading home filled tap cpu"
    for figure in $figures; do : >"$work/$figure"; done
    for ((run = 0; run <= runs; run++)); do
        rm -rf "$work/data" && mkdir -p "$work/data"
        echo '{"PPPanel": 1, "ShowTutorListSong": 1}' >"$work/data/preferences.json"
        stamp_run "$bare"
        local bare_us bare_cpu
        bare_us="$(moment first-frame)"
        bare_cpu="$(moment cpu)"
        stamp_run "$karaoke" --resources "$resources" --data "$work/data" --startup-stamp
        ((run > 0)) || continue
        echo "$bare_us" >>"$work/bare"
        echo "$bare_cpu" >>"$work/bare_cpu"
        moment first-frame >>"$work/loading"
        moment home-frame >>"$work/home"
        echo $(($(moment list-filled) - $(moment home-frame))) >>"$work/filled"
        moment answers-tap >>"$work/tap"
        moment cpu >>"$work/cpu"
    done
    local bare_ms bare_cpu loading_ms home_ms filled_ms tap_ms cpu
    bare_ms="$(awk '{ print $1 / 1000 }' "$work/bare" | median)"
    bare_cpu="$(median <"$work/bare_cpu")"
    loading_ms="$(awk '{ print $1 / 1000 }' "$work/loading" | median)"
    home_ms="$(awk '{ print $1 / 1000 }' "$work/home" | median)"
    filled_ms="$(awk '{ print $1 / 1000 }' "$work/filled" | median)"
    tap_ms="$(awk '{ print $1 / 1000 }' "$work/tap" | median)"
    cpu="$(median <"$work/cpu")"
    ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
    echo "$label (bare Qt Quick window: first frame $bare_ms ms, $bare_cpu s of CPU)"
    printf "  loading scene's first frame   %8.1f ms   ratio %s (aim: at most 1.2)\n" \
        "$loading_ms" "$(ratio "$loading_ms" "$bare_ms")"
    printf "  song list's first frame       %8.1f ms   (no aim: the loading bar and the wait after it take 2 s by design)\n" \
        "$home_ms"
    printf "  its first row shown           %+8.1f ms after it (aim: 0, the same frame)\n" "$filled_ms"
    printf "  answers a tap at              %8.1f ms\n" "$tap_ms"
    printf "  CPU until the tap is answered %8.3f s    ratio %s %s\n" \
        "$cpu" "$(ratio "$cpu" "$bare_cpu")" "$cpu_aim"
}

for world in xvfb offscreen; do
    if [[ "$world" == xvfb ]]; then
        export DISPLAY="$display"
        unset QT_QPA_PLATFORM QSG_RENDER_LOOP
        cpu_aim="(aim: at most 3)"
    else
        export QT_QPA_PLATFORM=offscreen
        # Offscreen the bare window's first frame costs a fifth of what it costs on a display,
        # less than the app's two-second loading scene alone: the aim is set on a display.
        cpu_aim="(no aim offscreen: it is set on a display)"
    fi
    echo "start-up on $([[ "$world" == xvfb ]] && echo "an X display (Xvfb)" || echo "offscreen"), median of $runs runs"
    if [[ -d "$shipped" ]]; then
        measure "shipped catalogue" "$shipped"
    else
        echo "shipped catalogue: no songs at $shipped"
    fi
    measure "catalogue of 100,000 songs" "$work/big100000"
    measure "catalogue of 1,000,000 songs" "$work/big1000000"
done
