# Shared by the CPU benchmarks: `cpu_of COMMAND...` runs the command, lets it settle for $settle
# seconds, and prints the percent of one core it used over the next $seconds seconds.
#
#   source bench/cpu_of.sh
ticks_per_second="$(getconf CLK_TCK)"
cpu_of() {
    "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep "$settle"
    local before after
    before="$(awk '{ print $14 + $15 }' "/proc/$pid/stat")"
    sleep "$seconds"
    after="$(awk '{ print $14 + $15 }' "/proc/$pid/stat")"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "$after $before" | awk -v hz="$ticks_per_second" -v s="$seconds" \
        '{ printf "%.1f", ($1 - $2) * 100 / hz / s }'
}
