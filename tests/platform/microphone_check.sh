#!/usr/bin/env bash
# Runs the microphone tests on PulseAudio, started with a null sink where none runs
# (scripts/start-pulseaudio.sh), whose default input "loopback" hears what the output plays.
# On a server whose default input is anything else, the default output's monitor, remapped
# (Qt lists no monitor as an input), stands in as the default input for the run.
#
#   tests/platform/microphone_check.sh path/to/qt_microphone_tests
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

if ! PULSE_SERVER="$("$here/../../scripts/start-pulseaudio.sh")"; then
    echo "FAIL: no PulseAudio server answers, so the microphone cannot be tested"
    exit 1
fi
export PULSE_SERVER QT_QPA_PLATFORM=offscreen
source="$(pactl info 2>/dev/null | sed -n 's/^Default Source: //p')"
echo "PulseAudio server: $PULSE_SERVER; default source: $source"
if [[ "$source" != loopback ]]; then
    sink="$(pactl info 2>/dev/null | sed -n 's/^Default Sink: //p')"
    module="$(pactl load-module module-remap-source master="$sink.monitor" \
        source_name=karaoke_monitor_input source_properties=device.description=MonitorInput)" ||
        exit 1
    trap 'pactl set-default-source "$source"; pactl unload-module "$module"' EXIT
    pactl set-default-source karaoke_monitor_input
fi
"$1"
