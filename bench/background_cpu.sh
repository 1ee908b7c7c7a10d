#!/usr/bin/env bash
# CPU use of the whole app over ten seconds on an X display (Xvfb, Qt's default render loop)
# with the dots-and-lines background on screen (the busiest: its dots and the lines between
# them), against a bare Qt Quick window animating as many rectangles as the background shows
# elements and lines on a clock of the same rate (the decorations' 25 frames a second),
# measured in the same run. Prints both in percent of one core, the frames a second each drew,
# their ratio and the aim.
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
read -r display xvfb < <("$here/../scripts/start-xvfb.sh" "$work/xvfb.log")
[[ -n "$display" ]] || exit 1
source "$here/returning_user.sh"
make_returning_user "$karaoke"
# Runs the program on the display, the app on a fresh copy of the returning user's data.
on_display() {
    returning_user_data
    env -u QT_QPA_PLATFORM -u QSG_RENDER_LOOP DISPLAY="$display" "$@"
}
# The same, for a process of its own, which the program becomes, so that its CPU is its own.
as_display() {
    returning_user_data
    exec env -u QT_QPA_PLATFORM -u QSG_RENDER_LOOP DISPLAY="$display" "$@"
}

# What the background shows once its dots have spread over the screen.
printf 'wait %s\nbackground\n' "$((settle + seconds))" >"$work/count.txt"
shown="$(on_display "$karaoke" --data "$work/data" --script "$work/count.txt" 2>/dev/null |
    sed -n 's/^background=.* elements=\([0-9]*\) lines=\([0-9]*\) .*/\1 \2/p')"
read -r elements lines <<<"$shown"
[[ -n "${elements:-}" ]] || { echo "the app showed no background" >&2; exit 1; }
rectangles=$((elements + lines))

# cpu_of COMMAND...: percent of one core the command used over the measured seconds.
source "$here/cpu_of.sh"

# Frames a second the window draws over the measured seconds, counted from the scene graph's
# timing lines in a run of its own (the lines cost time, so the measured runs go without them).
fps_of() {
    returning_user_data
    timeout "$((settle + seconds))" env -u QT_QPA_PLATFORM -u QSG_RENDER_LOOP \
        DISPLAY="$display" QSG_RENDER_TIMING=1 QT_MESSAGE_PATTERN='%{time process} %{message}' \
        "$@" 2>&1 >/dev/null |
        awk -v from="$settle" -v s="$seconds" \
            '/frame rendered/ && $1 + 0 >= from { n++ } END { printf "%.0f", n / s }' || true
}

printf 'wait %s\n' "$((settle + seconds + 5))" >"$work/stay.txt"
app="$(cpu_of as_display "$karaoke" --data "$work/data" --script "$work/stay.txt")"
peer="$(cpu_of as_display "$bare" --rectangles "$rectangles" --fps 25)"
app_fps="$(fps_of "$karaoke" --data "$work/data" --script "$work/stay.txt")"
peer_fps="$(fps_of "$bare" --rectangles "$rectangles" --fps 25)"
printf '%-52s %8s %8s\n' "over $seconds s on Xvfb" "% core" "frames/s"
printf '%-52s %8s %8s\n' "app, background of $elements elements and $lines lines" "$app" "$app_fps"
printf '%-52s %8s %8s\n' "bare Qt Quick window, $rectangles rectangles animated" "$peer" "$peer_fps"
awk -v a="$app" -v p="$peer" \
    'BEGIN { printf "ratio app / bare window: %.2f (aim: at most 1.5)\n", (p > 0 ? a / p : 0) }'
