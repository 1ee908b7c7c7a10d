#!/usr/bin/env bash
# A minute of a song through PulseAudio with the window offscreen: the sound reaches a real
# output device and never runs dry.
source "$(dirname "$0")/e2e.sh" "$@"

cat >"$work/minute.txt" <<SCRIPT
$song_list_tutorial_done
press ListSong/Scroll/row0/Play
wait 60
state
audio
SCRIPT
run_app "$work/minute.txt" --resources "$songs"
expect_no_errors
expect '^posCanvas=Player song=1 playing=1 '
expect '^output=device underruns=0 '
echo "OK"
