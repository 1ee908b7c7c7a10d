#!/usr/bin/env bash
# CPU use of the app on Xvfb during a take of a shipped song sung from a file, with the pitch
# line above the words against the same take with it hidden (the preference "PitchLine" 0; the
# voice's pitch is followed for the score either way). Three runs of each, alternated, and the
# medians, in percent of one core, with their ratio against the aim of 1.3.
#
#   bench/pitch_line_cpu.sh BUILD_DIR [SECONDS]
set -euo pipefail

if [[ $# -lt 1 ]]; then
    echo "usage: $0 BUILD_DIR [SECONDS]" >&2
    exit 64
fi
build="$(cd "$1" && pwd)"
seconds="${2:-10}"
# Start-up, the song's start and the take's first second are not counted.
settle=8
here="$(cd "$(dirname "$0")" && pwd)"
karaoke="$build/app/desktop/karaoke"
singer="$build/tests/scenarios/scenario-sung-song"
song="$build/content/songs/Old MacDonald Had a Farm - Traditional.mid"
for needed in "$karaoke" "$singer" "$song"; do
    [[ -e "$needed" ]] || { echo "missing: $needed (build first)" >&2; exit 1; }
done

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
[[ -n "$display" ]] || exit 1

"$singer" "$work" "$song"
# The shipped song first in the list is the one sung.
printf 'wait 1\nmic %s\npress ListSong/Scroll/row0/Play\nwait 1\npress Player/Record\nwait %s\n' \
    "$work/sung.wav" "$((settle + seconds + 5))" >"$work/take.txt"

source "$here/cpu_of.sh"

# Runs the app on Xvfb on the data folder of a returning user (the consent accepted, the
# tutorials seen, an odd launch next, the host's rating dialog just shown) with the pitch line
# shown (1) or hidden (0); meant for a process of its own, which it becomes.
take_with_line() {
    rm -rf "$work/data" && mkdir -p "$work/data"
    printf '{"PPPanel": 1, "ShowTutorListSong": 1, "ShowTutorPlayer": 1, "AppShowGameOpen": 2, "PitchLine": %s}\n' \
        "$1" >"$work/data/preferences.json"
    date +%s >"$work/data/host-rating-shown.txt"
    exec env -u QT_QPA_PLATFORM -u QSG_RENDER_LOOP DISPLAY="$display" \
        "$karaoke" --data "$work/data" --script "$work/take.txt"
}

on=()
off=()
for run in 1 2 3; do
    on+=("$(cpu_of take_with_line 1)")
    off+=("$(cpu_of take_with_line 0)")
done
median() { printf '%s\n' "$@" | sort -g | sed -n 2p; }
awk -v a="$(median "${on[@]}")" -v b="$(median "${off[@]}")" -v runs="${on[*]} / ${off[*]}" \
    'BEGIN { printf "take on Xvfb: pitch line shown %.1f %% of a core, hidden %.1f %%: %.2f times (aim: at most 1.3) [runs: %s]\n", a, b, (b > 0 ? a / b : 0), runs }'
