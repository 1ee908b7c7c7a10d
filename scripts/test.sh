#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test (or the ctest selection given, such as
# -R PATTERN).
#
# The tests' sound server: one that already answers is used as it is. Otherwise a PulseAudio
# daemon with a null sink and its keep-alive stream are started for the run
# (scripts/start-pulseaudio.sh) and stopped when it ends, however it ends.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KARAOKE_BUILD_DIR:-$root/build}
"$root/scripts/bootstrap.sh"
"$root/scripts/build.sh"

started="$(mktemp)"
stop_sound_server() {
    local pid
    # The keep-alive stream first, then its daemon; each is waited for, so that a run right
    # after this one does not find a daemon on its way out.
    for pid in $(tac "$started"); do
        kill "$pid" 2>/dev/null || continue
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
    done
    rm -f "$started"
}
trap stop_sound_server EXIT
PULSE_SERVER="$(KARAOKE_PULSE_STARTED="$started" "$root/scripts/start-pulseaudio.sh")"
export PULSE_SERVER

# At least four tests at a time: most of the app's scenarios and sound tests wait on the clock,
# so on a small machine they overlap well; the heavy ones claim two processors each.
jobs=$(nproc)
[ "$jobs" -ge 4 ] || jobs=4
cd "$build"
ctest --output-on-failure --parallel "$jobs" --timeout 900 "$@"
