#!/usr/bin/env bash
# CPU use of the whole app over ten seconds on an X display (Xvfb, the graphics the app chooses
# there) with the dots-and-lines background on screen (the busiest: its dots and the lines
# between them), against a bare Qt Quick window of the same size animating as many rectangles
# as the background shows elements and lines on a clock of the same rate (the decorations' 25
# frames a second), measured in the same run: the bare window as Qt draws it by default (on
# OpenGL) and on Qt Quick's software renderer. At a phone's window size and at a wide one;
# each figure the median of three runs. Prints them in percent of one core, the frames a second
# each drew, their ratio and the aim.
#
#   bench/background_cpu.sh BUILD_DIR [SECONDS]
set -euo pipefail

if [[ $# -lt 1 ]]; then
    echo "usage: $0 BUILD_DIR [SECONDS]" >&2
    exit 64
fi
build="$(cd "$1" && pwd)"
seconds="${2:-10}"
settle=5
here="$(cd "$(dirname "$0")" && pwd)"
karaoke="$build/app/desktop/karaoke"
bare="$build/bench/bare-quick-window"
for needed in "$karaoke" "$bare"; do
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
read -r display xvfb < <("$here/../scripts/start-xvfb.sh" "$work/xvfb.log" 2000x1100)
[[ -n "$display" ]] || exit 1
source "$here/returning_user.sh"
make_returning_user "$karaoke"
# The window sizes measured: a phone's (the app's first window on a 1280x800 screen) and a
# wide desktop window.
sizes=(382x680 1900x1000)
# Runs the program on the display, the app on a fresh copy of the returning user's data in a
# window of $size.
on_display() {
    returning_user_data
    printf '[window]\nsize=@Size(%s %s)\n' "${size%x*}" "${size#*x}" >"$work/data/window.ini"
    env -u QT_QPA_PLATFORM -u QSG_RENDER_LOOP DISPLAY="$display" "$@"
}
# The same, for a process of its own, which the program becomes, so that its CPU is its own.
as_display() {
    returning_user_data
    printf '[window]\nsize=@Size(%s %s)\n' "${size%x*}" "${size#*x}" >"$work/data/window.ini"
    exec env -u QT_QPA_PLATFORM -u QSG_RENDER_LOOP DISPLAY="$display" "$@"
}

# cpu_of, frames_of, median.
source "$here/cpu_of.sh"

printf 'wait %s\n' "$((settle + seconds + 5))" >"$work/stay.txt"
printf 'wait %s\nbackground\n' "$((settle + seconds))" >"$work/count.txt"
printf '%-62s %8s %8s\n' "on Xvfb, over $seconds s, median of 3" "% core" "frames/s"
for size in "${sizes[@]}"; do
    # What the background shows once its dots have spread over the window.
    shown="$(on_display "$karaoke" --data "$work/data" --script "$work/count.txt" 2>/dev/null |
        sed -n 's/^background=.* elements=\([0-9]*\) lines=\([0-9]*\) .*/\1 \2/p')"
    read -r elements lines <<<"$shown"
    [[ -n "${elements:-}" ]] || { echo "the app showed no background" >&2; exit 1; }
    rectangles=$((elements + lines))
    app=() peer=() soft=()
    for round in 1 2 3; do
        app+=("$(cpu_of as_display "$karaoke" --data "$work/data" --script "$work/stay.txt")")
        peer+=("$(cpu_of as_display "$bare" --rectangles "$rectangles" --fps 25 \
            --size "${size%x*}" "${size#*x}")")
        soft+=("$(QT_QUICK_BACKEND=software cpu_of as_display "$bare" --rectangles \
            "$rectangles" --fps 25 --size "${size%x*}" "${size#*x}")")
    done
    app="$(median "${app[@]}")" peer="$(median "${peer[@]}")" soft="$(median "${soft[@]}")"
    app_fps="$(frames_of on_display "$karaoke" --data "$work/data" --script "$work/stay.txt")"
    peer_fps="$(frames_of on_display "$bare" --rectangles "$rectangles" --fps 25 \
        --size "${size%x*}" "${size#*x}")"
    soft_fps="$(QT_QUICK_BACKEND=software frames_of on_display "$bare" --rectangles \
        "$rectangles" --fps 25 --size "${size%x*}" "${size#*x}")"
    printf '%-62s %8s %8s\n' "$size: app, background of $elements elements and $lines lines" \
        "$app" "$app_fps"
    printf '%-62s %8s %8s\n' "$size: bare window, $rectangles rectangles, Qt's default" \
        "$peer" "$peer_fps"
    printf '%-62s %8s %8s\n' "$size: bare window, $rectangles rectangles, software renderer" \
        "$soft" "$soft_fps"
    awk -v s="$size" -v a="$app" -v p="$peer" -v q="$soft" 'BEGIN {
        printf "%s: app / bare window on Qt'"'"'s default: %.2f (aim: at most 1.2)\n", s, (p > 0 ? a / p : 0)
        printf "%s: app / bare window on the software renderer: %.2f (no aim: for comparison)\n", s, (q > 0 ? a / q : 0) }'
done
