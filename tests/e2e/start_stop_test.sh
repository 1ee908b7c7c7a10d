#!/usr/bin/env bash
# The app starts, plays and quits cleanly time after time: each run opens on the song list,
# plays a song for a moment and quits at the end of its script.
source "$(dirname "$0")/e2e.sh" "$@"

cat >"$work/first.txt" <<SCRIPT
$song_list_tutorial_done
SCRIPT
cat >"$work/run.txt" <<SCRIPT
wait 0.5
press ListSong/Scroll/row1/Play
wait 2
state
audio
SCRIPT
cat "$work/run.txt" >>"$work/first.txt"
for script in first run run run run; do
    run_app "$work/$script.txt" --resources "$songs"
    expect_no_errors
    expect '^posCanvas=Player song=2 playing=1 '
    expect '^output=(device|silent) '
done
echo "OK"
