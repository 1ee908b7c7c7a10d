#!/usr/bin/env bash
# When the sung words light up on screen against when they are heard: the app on an Xvfb display
# of its own (Qt's default render loop) plays a song of claves strokes, one a syllable, through
# a PulseAudio server whose default input hears its default output (scripts/start-pulseaudio.sh
# starts one where none runs), while highlight_timing_bench watches the lyric label in the X
# server's framebuffer and records the output. Prints each run's syllables, then the median of
# the runs' medians and the worst of their worst offsets against the aims.
#
#   bench/highlight_timing.sh BUILD_DIR [RUNS]
#
# Exits 77, skipped, when no server answers, its default input does not hear its output, or
# Xvfb is missing.
set -uo pipefail
if [[ $# -lt 1 ]]; then
    echo "usage: $0 BUILD_DIR [RUNS]" >&2
    exit 64
fi
build="$(cd "$1" && pwd)"
runs="${2:-3}"
here="$(cd "$(dirname "$0")" && pwd)"
syllables=24
seconds=24

command -v Xvfb >/dev/null && command -v xwininfo >/dev/null ||
    { echo "skipped: Xvfb or xwininfo is missing"; exit 77; }
if ! PULSE_SERVER="$("$here/../scripts/start-pulseaudio.sh" 2>/dev/null)"; then
    echo "skipped: no PulseAudio server answers"
    exit 77
fi
export PULSE_SERVER
source="$(pactl info 2>/dev/null | sed -n 's/^Default Source: //p')"
if [[ "$source" != loopback ]]; then
    echo "skipped: the default input '$source' is not the loopback of the default output"
    exit 77
fi

scratch="$(mktemp -d)"
xvfb=""
cleanup() {
    [[ -z "$xvfb" ]] || kill "$xvfb" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
mkdir -p "$scratch/fb" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime" XDG_CONFIG_HOME="$scratch/config"
unset QT_QPA_PLATFORM QSG_RENDER_LOOP

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x800x24 -fbdir "$scratch/fb" -nolisten tcp \
    </dev/null >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 10 -u "$displayfd" number || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$number"

python3 "$here/make_beat_song.py" "$scratch/songs" "$syllables" >/dev/null || exit 1

# A returning user's data folder: no consent panel, no tutorials, no rating dialog.
fresh_data() {
    rm -rf "$scratch/data" && mkdir -p "$scratch/data"
    printf '{"PPPanel": 1, "ShowTutorListSong": 1, "ShowTutorPlayer": 1}\n' \
        >"$scratch/data/preferences.json"
    date +%s >"$scratch/data/host-rating-shown.txt"
}
app() {
    "$build/app/desktop/karaoke" --resources "$scratch/songs" --data "$scratch/data" --script "$1"
}

# Where the lyric label lies on the screen: the window's place, and the label's in it.
fresh_data
printf 'size 400 720\nwait 1.6\npress ListSong/Scroll/row0/Play\nwait 1\nplace Player/Lyrics\nwait 1\n' \
    >"$scratch/place.txt"
app "$scratch/place.txt" >"$scratch/place.out" 2>"$scratch/place.err" &
placing=$!
sleep 2.5
# The window itself, not the small ones Qt makes beside it under the same name.
window="$(xwininfo -root -tree | grep '"Karaoke"' | grep -v ' 1x1+' | head -n 1)"
wait "$placing"
read -r _ _ lx ly lw lh < <(grep '^place Player/Lyrics ' "$scratch/place.out")
if [[ ! "$window" =~ \ ([0-9]+)x([0-9]+)\+-?[0-9]+\+-?[0-9]+\ +\+(-?[0-9]+)\+(-?[0-9]+)$ || -z "${lh:-}" ]]; then
    echo "the lyric label was not found on the screen"
    cat "$scratch/place.out" "$scratch/place.err"
    exit 1
fi
ww=${BASH_REMATCH[1]} wh=${BASH_REMATCH[2]} wx=${BASH_REMATCH[3]} wy=${BASH_REMATCH[4]}
x=$((wx + lx))
y=$((wy + ly))
echo "lyric label at $x,$y ${lw}x$lh on $DISPLAY; $runs runs of $syllables syllables"

printf 'size 400 720\nwait 1.6\npress ListSong/Scroll/row0/Play\nwait 20\n' >"$scratch/play.txt"
medians=()
worsts=()
for run in $(seq "$runs"); do
    fresh_data
    "$build/bench/highlight_timing_bench" "$scratch/fb/Xvfb_screen0" "$x" "$y" "$lw" "$lh" \
        "$wx" "$wy" "$ww" "$wh" "$seconds" >"$scratch/bench.out" 2>&1 &
    watching=$!
    for _ in $(seq 100); do
        grep -q '^watching$' "$scratch/bench.out" && break
        kill -0 "$watching" 2>/dev/null || break
        sleep 0.05
    done
    grep -q '^watching$' "$scratch/bench.out" || { echo "run $run:"; cat "$scratch/bench.out"; exit 1; }
    app "$scratch/play.txt" >"$scratch/play.out" 2>"$scratch/play.err"
    wait "$watching"
    result="$(grep -v '^watching$' "$scratch/bench.out")"
    echo "run $run:"
    echo "$result"
    line="$(grep '^median offset' <<<"$result")"
    [[ "$line" =~ ^median\ offset\ ([-+0-9.]+)\ ms.*worst\ ([0-9.]+)\ ms ]] || continue
    medians+=("${BASH_REMATCH[1]}")
    worsts+=("${BASH_REMATCH[2]}")
done
[[ ${#medians[@]} -gt 0 ]] || { echo "no run measured"; exit 1; }
median="$(printf '%s\n' "${medians[@]}" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')"
worst="$(printf '%s\n' "${worsts[@]}" | sort -g | tail -n 1)"
printf 'median of %d runs: %+.2f ms (aim: within +-8 ms); worst syllable %.2f ms (aim: within one frame, 16.7 ms)\n' \
    "${#medians[@]}" "$median" "$worst"
