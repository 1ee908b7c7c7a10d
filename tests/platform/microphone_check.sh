#!/usr/bin/env bash
# Runs the microphone tests on PulseAudio, started with a null sink where none runs
# (scripts/start-pulseaudio.sh), whose default input "loopback" hears what the output plays.
# When the default source is a sink's monitor, which Qt does not list as an input, a source
# remapped from it stands in as the default input for the run. Exits 77, skipped, when no
# server answers.
#
#   tests/platform/microphone_check.sh path/to/qt_microphone_tests
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

if ! PULSE_SERVER="$("$here/../../scripts/start-pulseaudio.sh" 2>/dev/null)"; then
    echo "skipped: no PulseAudio server answers, so the microphone is not tested"
    exit 77
fi
export PULSE_SERVER QT_QPA_PLATFORM=offscreen
source="$(pactl info 2>/dev/null | sed -n 's/^Default Source: //p')"
echo "PulseAudio server: $PULSE_SERVER; default source: $source"
if [[ "$source" == *.monitor ]]; then
    module="$(pactl load-module module-remap-source master="$source" \
        source_name=karaoke_monitor_input source_properties=device.description=MonitorInput)" ||
        exit 1
    trap 'pactl set-default-source "$source"; pactl unload-module "$module"' EXIT
    pactl set-default-source karaoke_monitor_input
    export KARAOKE_MIC_HEARS_OUTPUT=1
elif [[ "$source" == loopback ]]; then
    export KARAOKE_MIC_HEARS_OUTPUT=1
fi
"$1"
