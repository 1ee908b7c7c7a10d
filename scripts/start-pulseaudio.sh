#!/usr/bin/env bash
# Makes sure a PulseAudio server answers and prints its address, for PULSE_SERVER:
#
#   export PULSE_SERVER="$(scripts/start-pulseaudio.sh)"
#
# A server that already answers (desktop session, CI service) is reused as it is. Otherwise a
# daemon owned by no login session is started, or found again from an earlier run, with one
# null sink at 48 kHz; its socket, pid files and log live in $KARAOKE_PULSE_DIR (default
# /tmp/karaoke-pulse-<uid>). It runs until stopped:
#
#   kill "$(cat "$KARAOKE_PULSE_DIR/keep-alive.pid")" "$(cat "$KARAOKE_PULSE_DIR/pulse/pid")"
#
# Works as root: without --system PulseAudio only warns that it is "not intended to be run as
# root", and private runtime and config directories keep it off any user's session.
#
# The daemon's default input is the null sink's monitor, remapped as the source "loopback"
# (Qt lists no monitor as an input), so a microphone hears exactly what is played; on a server
# that already answered nothing is changed.
#
# With KARAOKE_PULSE_STARTED=FILE, the process ids of what this call started (the daemon, the
# keep-alive stream) are added to FILE, one a line, so that the caller can stop just those.
#
# The daemon gets a silent low-latency stream that keeps the null sink ticking: an idle null
# sink sleeps in two-second blocks and picks up a new stream only at the end of one, so a
# player starting on it would hear nothing for up to two seconds. A real device has no such
# delay.
set -euo pipefail
export LC_ALL=C

dir="${KARAOKE_PULSE_DIR:-/tmp/karaoke-pulse-$(id -u)}"
socket="$dir/native"
address="unix:$socket"

note_started() {
    [[ -z "${KARAOKE_PULSE_STARTED:-}" ]] || echo "$1" >>"$KARAOKE_PULSE_STARTED"
}

server_string() {
    local server
    server="$(pactl info 2>/dev/null | sed -n 's/^Server String: //p')" || return 1
    [[ -n "$server" ]] || return 1
    # A bare socket path is what pactl shows for a local server.
    [[ "$server" == /* ]] && server="unix:$server"
    echo "$server"
}

keep_alive_runs() {
    local pid
    pid="$(cat "$dir/keep-alive.pid" 2>/dev/null)" || return 1
    grep -qa pacat "/proc/$pid/cmdline" 2>/dev/null
}

if [[ "${PULSE_SERVER:-}" != "$address" ]] && found="$(server_string)" && [[ "$found" != "$address" ]]; then
    echo "$found"
    exit 0
fi

mkdir -p "$dir"
chmod 700 "$dir"
# Callers at the same time must not start two daemons on one socket.
exec 9>"$dir/lock"
flock 9

if ! PULSE_SERVER="$address" server_string >/dev/null; then
    XDG_RUNTIME_DIR="$dir" XDG_CONFIG_HOME="$dir/config" HOME="$dir" \
        pulseaudio --daemonize=yes -n --system=false --exit-idle-time=-1 --disallow-exit \
        --use-pid-file=yes --log-target="file:$dir/log" \
        --load="module-null-sink sink_name=null rate=48000 sink_properties=device.description=Null" \
        --load="module-native-protocol-unix socket=$socket auth-anonymous=1" 9>&- ||
        true
    # Generous, as a busy machine may take long to start it.
    for _ in $(seq 300); do
        PULSE_SERVER="$address" server_string >/dev/null && break
        sleep 0.1
    done
    if ! PULSE_SERVER="$address" server_string >/dev/null; then
        echo "start-pulseaudio: no server answers at $address; see $dir/log" >&2
        exit 1
    fi
    note_started "$(cat "$dir/pulse/pid")"
fi

# A daemon found again from an earlier run may lack the loopback; loading it twice is avoided.
if ! PULSE_SERVER="$address" pactl list short modules | grep -q 'source_name=loopback'; then
    PULSE_SERVER="$address" pactl load-module module-remap-source master=null.monitor \
        source_name=loopback source_properties=device.description=Loopback >/dev/null
fi
PULSE_SERVER="$address" pactl set-default-sink null
PULSE_SERVER="$address" pactl set-default-source loopback

if ! keep_alive_runs; then
    PULSE_SERVER="$address" setsid pacat --playback --raw --rate=48000 --latency-msec=20 \
        --client-name=keep-alive --stream-name=keep-alive /dev/zero </dev/null >/dev/null 2>&1 9>&- &
    echo $! >"$dir/keep-alive.pid"
    note_started $!
    # The idle sink takes the keep-alive stream only at the end of its current block.
    sleep 2.2
fi

echo "$address"
