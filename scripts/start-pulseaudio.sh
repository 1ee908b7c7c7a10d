#!/usr/bin/env bash
# Makes sure a PulseAudio server answers and prints its address, for PULSE_SERVER:
#
#   export PULSE_SERVER="$(scripts/start-pulseaudio.sh)"
#
# A server that already answers (desktop session, CI service, an earlier run of this script) is
# reused. Otherwise a daemon owned by no login session is started with one null sink at 48 kHz,
# its socket, pid file and log in $KARAOKE_PULSE_DIR (default /tmp/karaoke-pulse-<uid>); it
# keeps running until killed: kill "$(cat "$KARAOKE_PULSE_DIR/pulse/pid")".
#
# Works as root: without --system PulseAudio only warns that it is "not intended to be run as
# root", and a private runtime and config directory keeps it off any real user's session.
set -euo pipefail
export LC_ALL=C

dir="${KARAOKE_PULSE_DIR:-/tmp/karaoke-pulse-$(id -u)}"
socket="$dir/native"
address="unix:$socket"

server_string() {
    local server
    server="$(pactl info 2>/dev/null | sed -n 's/^Server String: //p')" || return 1
    [[ -n "$server" ]] || return 1
    # A bare socket path is what pactl shows for the default local server.
    [[ "$server" == /* ]] && server="unix:$server"
    echo "$server"
}

if server_string; then
    exit 0
fi

mkdir -p "$dir"
chmod 700 "$dir"
# Two callers at once must not start two daemons on one socket.
exec 9>"$dir/lock"
flock 9

if PULSE_SERVER="$address" server_string; then
    exit 0
fi

XDG_RUNTIME_DIR="$dir" XDG_CONFIG_HOME="$dir/config" HOME="$dir" \
    pulseaudio --daemonize=yes -n --system=false --exit-idle-time=-1 --disallow-exit \
    --use-pid-file=yes --log-target="file:$dir/log" \
    --load="module-null-sink sink_name=null rate=48000 sink_properties=device.description=Null" \
    --load="module-native-protocol-unix socket=$socket auth-anonymous=1" ||
    true

for _ in $(seq 50); do
    if PULSE_SERVER="$address" server_string >/dev/null; then
        echo "$address"
        exit 0
    fi
    sleep 0.1
done
echo "start-pulseaudio: no server answers at $address; see $dir/log" >&2
exit 1
