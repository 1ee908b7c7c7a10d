# Shared by the CPU benchmarks:
#
#   source bench/cpu_of.sh
#
# `cpu_of COMMAND...` runs the command and prints the percent of one core it used over $seconds
# seconds from each start in $starts (seconds after it was started, ascending; by default
# $settle), one figure a start, separated by spaces. With $server_pid set, the sound server's
# CPU over the same seconds is counted in, as the command's sound costs it too.
#
# `frames_of COMMAND...` runs the command and prints the frames a second its Qt Quick window
# drew over $seconds seconds after $settle, counted from the scene graph's timing lines (they
# cost time, so the CPU is measured in runs without them).
#
# `median A B C` prints the middle one; `sound_server_pid` the process of the PulseAudio server
# that $PULSE_SERVER names (a unix socket), or nothing.
ticks_per_second="$(getconf CLK_TCK)"

ticks_of() {
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}

cpu_of() {
    "$@" >/dev/null 2>&1 &
    local pid=$! elapsed=0 start before after server_before server_after figures=()
    for start in ${starts:-$settle}; do
        sleep "$((start - elapsed))"
        before="$(ticks_of "$pid")"
        server_before="$([[ -z "${server_pid:-}" ]] || ticks_of "$server_pid")"
        sleep "$seconds"
        after="$(ticks_of "$pid")"
        server_after="$([[ -z "${server_pid:-}" ]] || ticks_of "$server_pid")"
        elapsed=$((start + seconds))
        figures+=("$(awk -v a="$((after - before + ${server_after:-0} - ${server_before:-0}))" \
            -v hz="$ticks_per_second" -v s="$seconds" 'BEGIN { printf "%.1f", a * 100 / hz / s }')")
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "${figures[*]}"
}

frames_of() {
    local log
    log="$(mktemp)"
    QSG_RENDER_TIMING=1 QT_LOGGING_RULES='qt.scenegraph.time.renderloop=true' \
        QT_MESSAGE_PATTERN='%{time process} %{message}' "$@" >/dev/null 2>"$log" &
    local pid=$!
    sleep "$((settle + seconds))"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v from="$settle" -v s="$seconds" 'tolower($0) ~ /frame rendered/ && $1 + 0 >= from { n++ }
        END { printf "%.0f", n / s }' "$log"
    rm -f "$log"
}

median() {
    printf '%s\n' "$@" | sort -g | sed -n 2p
}

sound_server_pid() {
    local socket="${PULSE_SERVER#unix:}"
    ss -xlp 2>/dev/null | awk -v path="$socket" '$5 == path' | sed -n 's/.*pid=\([0-9]*\).*/\1/p' |
        head -n 1
}
