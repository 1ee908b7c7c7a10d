#!/usr/bin/env bash
# CPU use of the app over ten seconds, in the two worlds a desktop user may meet (an X display
# on Xvfb, with the graphics the app chooses there, and offscreen): with the song list left
# alone, against a bare Qt Quick window idle in the same world, and with a song playing, in a
# phone's window and in a wide one, against fluidsynth itself playing the same song through
# PulseAudio with the same SoundFont, at its default period of 64 frames and at one of 1024.
# The sound server's CPU is counted on both sides, as both make it work. Each figure is the
# median of three runs; prints them in percent of one core, their difference or ratio to the
# peer's, and the aim; then the frames a second each measure drew.
#
#   bench/cpu_use.sh BUILD_DIR [SECONDS]
#
# Sound goes through PulseAudio (scripts/start-pulseaudio.sh starts a null sink when no server
# answers).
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
# bench/background_cpu.sh's. A song is measured while the background moves and, in the same
# run, once it has come to rest.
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

read -r display xvfb < <("$here/../scripts/start-xvfb.sh" "$work/xvfb.log" 2000x1100)
[[ -n "$display" ]] || exit 1

source "$here/returning_user.sh"
make_returning_user "$karaoke"
# The song list fills from a worker thread, so the tap waits for its rows as a person would.
printf 'wait 1\npress ListSong/Scroll/row0/Play\nwait %s\n' "$((rested + seconds + 5))" \
    >"$work/play.txt"
# A phone's window (the app's first window on a 1280x800 screen) and a wide desktop window.
sizes=(382x680 1900x1000)

# cpu_of, frames_of, median, sound_server_pid.
source "$here/cpu_of.sh"
# The sound server's CPU is counted in every figure, the peers' as the app's.
server_pid="$(sound_server_pid)"
[[ -n "$server_pid" ]] || { echo "the sound server's process is not found" >&2; exit 1; }

# Runs the program in the world, the app on a fresh copy of the returning user's data in a
# window of $size; meant for a process of its own, which it becomes.
in_world() {
    local world="$1"
    shift
    returning_user_data
    printf '[window]\nsize=@Size(%s %s)\n' "${size%x*}" "${size#*x}" >"$work/data/window.ini"
    if [[ "$world" == xvfb ]]; then
        exec env -u QT_QPA_PLATFORM -u QSG_RENDER_LOOP DISPLAY="$display" "$@"
    else
        exec env QT_QPA_PLATFORM=offscreen "$@"
    fi
}
synth() {
    exec fluidsynth -q -n -i -a pulseaudio -r 48000 -g 0.3 "$@" "$soundfont" "$song"
}

printf '%-10s %-48s %8s %8s %s\n' world "measure (median of 3)" "% core" peer \
    "against the peer (aim)"
for world in xvfb offscreen; do
    size="${sizes[0]}"
    bare_idle=() app_idle=() synth_default=() synth_1024=()
    declare -A moving=() rest=()
    for round in 1 2 3; do
        bare_idle+=("$(cpu_of in_world "$world" "$bare" --stay)")
        app_idle+=("$(starts=$rested cpu_of in_world "$world" "$karaoke" --data "$work/data")")
        for size in "${sizes[@]}"; do
            read -r now later < <(starts="$settle $rested" cpu_of in_world "$world" "$karaoke" \
                --data "$work/data" --script "$work/play.txt")
            moving[$size]+="$now " rest[$size]+="$later "
        done
        synth_default+=("$(cpu_of synth)")
        synth_1024+=("$(cpu_of synth -z 1024)")
    done
    bare_idle="$(median "${bare_idle[@]}")" app_idle="$(median "${app_idle[@]}")"
    synth_default="$(median "${synth_default[@]}")" synth_1024="$(median "${synth_1024[@]}")"
    awk -v w="$world" -v a="$app_idle" -v b="$bare_idle" \
        'BEGIN { printf "%-10s %-48s %8.1f %8.1f %+.1f points (aim: at most +1.0)\n", w, "song list left alone / bare idle", a, b, a - b }'
    for size in "${sizes[@]}"; do
        # shellcheck disable=SC2086
        for measure in "background moving:$(median ${moving[$size]})" \
            "background at rest:$(median ${rest[$size]})"; do
            awk -v w="$world" -v m="$size song, ${measure%%:*} / fluidsynth" -v a="${measure#*:}" \
                -v f="$synth_default" -v g="$synth_1024" 'BEGIN {
                printf "%-10s %-48s %8.1f %8.1f %.2f times (aim: at most 1.5)\n", w, m, a, f, (f > 0 ? a / f : 0)
                printf "%-10s %-48s %8.1f %8.1f %.2f times (no aim: a period 16 times longer)\n", w, "  the same / fluidsynth -z 1024", a, g, (g > 0 ? a / g : 0) }'
        done
    done
    size="${sizes[0]}"
    idle_frames="$(settle=$rested frames_of in_world "$world" "$karaoke" --data "$work/data")"
    play_frames="$(frames_of in_world "$world" "$karaoke" --data "$work/data" --script "$work/play.txt")"
    printf '%-10s %-48s %8s frames/s (aim: 0)\n' "$world" "song list left alone" "$idle_frames"
    printf '%-10s %-48s %8s frames/s (aim: 25, the decorations'"'"' clock, and the words'"'"' changes)\n' \
        "$world" "$size song, background moving" "$play_frames"
done
echo "(% core: the program's CPU with the sound server's, in percent of one core)"
