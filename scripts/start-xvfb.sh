#!/usr/bin/env bash
# Starts an X display of its own on Xvfb, on a free display number, and prints the display and
# the server's process id once it accepts clients:
#
#   read -r DISPLAY xvfb_pid < <(scripts/start-xvfb.sh LOG_FILE [WIDTHxHEIGHT])
#
# The server runs until it is ended (kill "$xvfb_pid"); its messages go to LOG_FILE. Its screen
# is 1280x800 unless WIDTHxHEIGHT says otherwise.
set -euo pipefail

log="${1:-/dev/null}"
screen="${2:-1280x800}"
command -v Xvfb >/dev/null || { echo "start-xvfb: Xvfb is not installed" >&2; exit 1; }
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 "${screen}x24" -nolisten tcp </dev/null >"$log" 2>&1 &
pid=$!
number=""
if ! read -r -t 10 -u "$displayfd" number; then
    kill "$pid" 2>/dev/null || true
    echo "start-xvfb: Xvfb did not start (see $log)" >&2
    exit 1
fi
echo ":$number $pid"
