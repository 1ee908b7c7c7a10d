#!/usr/bin/env bash
# What cannot be set up is said on the home screen, which still shows the songs: a missing
# SoundFont (and again at each play it stops), no sound server (songs play silently), and a
# data folder that cannot be written. The notice waits for the first-run tutorial and goes when
# it is closed.
source "$(dirname "$0")/e2e.sh" "$@"

# One line of the notice: its text, exactly.
expect_notice() {
    expect "^SetupNotice/Text"$'\tshown\t'"$1"$'\t'
}

# No SoundFont: the list is there, a play opens the player but nothing plays, and each play
# brings the closed notice back.
cat >"$work/soundfont.txt" <<SCRIPT
wait 1.6
show SetupNotice
$song_list_tutorial_done
show SetupNotice
show SetupNotice/Text
show ListSong/Scroll/row0/Title
shot $shots/setup-no-soundfont.png
size 360 640
wait 0.4
covers SetupNotice
size 1600 900
wait 0.4
covers SetupNotice
shot $shots/setup-no-soundfont-wide.png
size 540 960
wait 0.4
covers SetupNotice
press SetupNotice/Close
wait 0.3
show SetupNotice
press ListSong/Scroll/row0/Play
wait 1.6
press Player/SceneTutorrialPlayer/Pop1/Next
wait 0.4
press Player/SceneTutorrialPlayer/Pop2/Close
wait 1
show SetupNotice
press SetupNotice/Close
wait 0.3
press Player/Play
wait 0.3
show SetupNotice
covers SetupNotice
shot $shots/setup-no-soundfont-play.png
state
SCRIPT
run_app "$work/soundfont.txt" --resources "$songs" --soundfont /nonexistent/TimGM6mb.sf2
expect_no_errors
[[ "$(grep -E $'^SetupNotice\t' <<<"$out" | cut -f2 | tr '\n' ' ')" == "hidden shown hidden shown shown " ]] ||
    fail "the notice did not wait for the tutorial, show, close and come back at each play"
expect_notice 'No SoundFont at /nonexistent/TimGM6mb.sf2: songs cannot play\. Install timgm6mb-soundfont or start with --soundfont FILE\.'
expect $'^ListSong/Scroll/row0/Title\tshown\tMorning Light\t'
expect '^posCanvas=Player song=1 playing=0 '
# On the list at a narrow, a wide and a phone's window, and over the player: no text, no control.
[[ "$(grep -c '^SetupNotice covers nothing$' <<<"$out")" == 4 ]] ||
    fail "the notice covers something of the app: $(grep '^SetupNotice covers' <<<"$out")"

# No sound server: the song plays on the silent clock.
returning_user_data
cat >"$work/server.txt" <<SCRIPT
$song_list_tutorial_done
show SetupNotice/Text
shot $shots/setup-no-sound-server.png
press SetupNotice/Close
press ListSong/Scroll/row0/Play
wait 1
state
SCRIPT
PULSE_SERVER=unix:/nonexistent run_app "$work/server.txt" --resources "$songs"
expect_no_errors
expect_notice 'No sound server answers: songs play silently\. Start PulseAudio or PipeWire \(see the README\)\.'
expect '^posCanvas=Player song=1 playing=1 '

# A data folder below a regular file cannot be made, whoever runs the app (root too): the app
# starts all the same, on a fresh installation.
touch "$work/plain-file"
cat >"$work/data.txt" <<SCRIPT
wait 0.4
press Consent/Accept
$song_list_tutorial_done
show SetupNotice/Text
show ListSong/Scroll/row0/Title
shot $shots/setup-data-folder.png
SCRIPT
run_app "$work/data.txt" --resources "$songs" --data "$work/plain-file/data"
expect_no_errors
expect_notice "The data folder $work/plain-file/data cannot be written: takes and settings are not kept\. Start with --data DIR on a writable disk\."
expect $'^ListSong/Scroll/row0/Title\tshown\tMorning Light\t'
echo "OK"
