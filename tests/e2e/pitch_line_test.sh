#!/usr/bin/env bash
# A take sung on a song's tune in the real window: the pitch line is on the player while the
# take runs, drawing the melody's bars and the voice, and the review card scores the take.
#
#   pitch_line_test.sh KARAOKE SHOTS_DIR SUNG_FOLDER   (scenario-sung-song's folder)
source "$(dirname "$0")/e2e.sh" "$1" "$2"
sung="$3"

cat >"$work/pitch.txt" <<SCRIPT
size 540 960
$song_list_tutorial_done
press ListSong/Scroll/row0/Play
wait 1.5
press Player/SceneTutorrialPlayer/Pop1/Next
wait 0.4
press Player/SceneTutorrialPlayer/Pop2/Close
wait 1
mic $sung/sung.wav
press Player/Record
wait 3
show Player/PitchLine
pitch
shot $shots/pitch-line.png
wait 4
until RecordStop/Title says Record Finish
wait 0.2
show RecordStop/Score
show RecordStop/ScoreLines
shot $shots/pitch-score.png
SCRIPT
run_app "$work/pitch.txt" --resources "$sung/songs"
expect_no_errors
expect $'^Player/PitchLine\tshown\t[0-9.,;]+/[0-9]'
expect '^pitch shown=1 bars=[1-9][0-9]* points=[1-9]'
# The figures themselves are the headless tests': on the real clock a busy machine moves the
# take by some milliseconds against the song.
expect $'^RecordStop/Score\tshown\t[0-9]+ %\t'
expect $'^RecordStop/ScoreLines\tshown\t([0-9]+ ){5}[0-9]+\t'
echo "OK"
