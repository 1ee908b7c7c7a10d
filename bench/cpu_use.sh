#!/usr/bin/env bash
# CPU use of the app over ten seconds, in the two worlds a desktop user may meet (an X display
# on Xvfb with Qt's default render loop, and offscreen): with the song list left alone, against
# a bare Qt Quick window idle in the same world, and with a song playing, against fluidsynth itself
# playing the same song through PulseAudio with the same SoundFont. Prints each figure in
# percent of one core, its difference or ratio to the peer's, and the aim.
#
#   bench/cpu_use.sh BUILD_DIR [SECONDS]
#
# Sound goes through PulseAudio (scripts/start-pulseaudio.sh starts a null sink when no server
# answers). Only the measured process's own CPU counts, not the sound server's.
set -euo pipefail

if [[ $# -lt 1 ]]; then
    echo "usage: $0 BUILD_DIR [SECONDS]" >&2
    exit 64
fi
build="$(cd "$1" && pwd)"
seconds="${2:-10}"
# The first seconds of a run (start-up, the song list's entrance, an advert card) are not
# counted.
settle=5
# The song list is measured left alone: the theme's background stands still once nobody has
# used the app for 20 seconds (BackgroundClock::kRestAfterSeconds); while it moves, its cost is
# bench/background_cpu.sh's. A song is measured both while the background moves and once it
# has come to rest.
rested=$((settle + 20))
here="$(cd "$(dirname "$0")" && pwd)"
karaoke="$build/app/desktop/karaoke"
bare="$build/bench/bare-quick-window"
soundfont="$(sed -n 's/^KARAOKE_DEFAULT_SOUNDFONT:STRING=//p' "$build/CMakeCache.txt")"
song="$build/content/songs/Old MacDonald Had a Farm - Traditional.mid"
for needed in "$karaoke" "$bare" "$song" "$soundfont"; do
    [[ -e "$needed" ]] || { echo "missing: $needed (build first)" >&2; exit 1; }
done
command -v fluidsynth >/dev/null || { echo "fluidsynth is not installed" >&2; exit 1; }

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

source "$here/returning_user.sh"
make_returning_user "$karaoke"
# The song list fills from a worker thread, so the tap waits for its rows as a person would.
printf 'wait 1\npress ListSong/Scroll/row0/Play\nwait %s\n' "$((rested + seconds + 5))" \
    >"$work/play.txt"

# cpu_of COMMAND...: percent of one core the command used over the measured seconds.
source "$here/cpu_of.sh"

# Runs the program in the world, the app on a fresh copy of the returning user's data; meant
# for a process of its own, which it becomes.
in_world() {
    local world="$1"
    shift
    returning_user_data
    if [[ "$world" == xvfb ]]; then
        exec env -u QT_QPA_PLATFORM -u QSG_RENDER_LOOP DISPLAY="$display" "$@"
    else
        exec env QT_QPA_PLATFORM=offscreen "$@"
    fi
}

printf '%-10s %-36s %8s %8s %s\n' world measure "% core" peer "against the peer (aim)"
for world in xvfb offscreen; do
    bare_idle="$(cpu_of in_world "$world" "$bare" --stay)"
    app_idle="$(settle=$rested cpu_of in_world "$world" "$karaoke" --data "$work/data")"
    app_play="$(cpu_of in_world "$world" "$karaoke" --data "$work/data" --script "$work/play.txt")"
    app_play_rested="$(settle=$rested cpu_of in_world "$world" "$karaoke" --data "$work/data" \
        --script "$work/play.txt")"
    synth="$(cpu_of fluidsynth -q -n -i -a pulseaudio -r 48000 -g 0.3 "$soundfont" "$song")"
    awk -v w="$world" -v a="$app_idle" -v b="$bare_idle" \
        'BEGIN { printf "%-10s %-36s %8.1f %8.1f %+.1f points (aim: at most +1.0)\n", w, "song list left alone / bare idle", a, b, a - b }'
    for measure in "background moving:$app_play" "background at rest:$app_play_rested"; do
        awk -v w="$world" -v m="song playing, ${measure%%:*}" -v a="${measure#*:}" -v f="$synth" \
            'BEGIN { printf "%-10s %-36s %8.1f %8.1f %.2f times fluidsynth (aim: at most 1.5)\n", w, m, a, f, (f > 0 ? a / f : 0) }'
    done
done
