#!/usr/bin/env bash
# A take in the real window, sung from a file: the player's first hint tells of the microphone
# button, the header shows the running take and its time in red, the arrow keys step the voice
# timing exactly (with Shift by single milliseconds) while a drag near the middle snaps to it,
# and closing the review asks before the take is thrown away.
#
#   review_test.sh KARAOKE SHOTS_DIR VOICE_WAV
source "$(dirname "$0")/e2e.sh" "$1" "$2"
voice="$3"

# The middle of the question's Discard button in a 540 x 960 window with the banner below.
discard="339 467"

cat >"$work/review.txt" <<SCRIPT
size 540 960
$song_list_tutorial_done
press ListSong/Scroll/row0/Play
wait 1.5
show Player/SceneTutorrialPlayer/Pop1/Text
press Player/SceneTutorrialPlayer/Pop1/Next
wait 0.4
press Player/SceneTutorrialPlayer/Pop2/Close
wait 1
mic $voice
press Player/Record
wait 2.3
show Player/Header
show Player/RecordTime
shot $shots/review-1-recording.png
press Player/Record
# The host's advert after a take goes by itself after four seconds.
wait 4.5
state
show Player/Header
show Player/RecordTime
key Right
show RecordStop/Correction
key Shift+Left
show RecordStop/Correction
slide RecordStop/Correction 0.012
show RecordStop/Correction
wait 0.3
shot $shots/review-2-snapped.png
pixel $discard
press RecordStop/Close
wait 0.4
show RecordStop/Question
pixel $discard
shot $shots/review-3-question.png
key Escape
wait 0.4
show RecordStop/Question
state
key Escape
wait 0.4
press RecordStop/Question/Discard
wait 0.5
state
show RecordStop
key Escape
wait 0.6
state
SCRIPT
run_app "$work/review.txt"
expect_no_errors
expect $'^Player/SceneTutorrialPlayer/Pop1/Text\tshown\t[^\t]*microphone'
expect $'^Player/Header\tshown\tRecording\t#E5484DFF\t'
expect $'^Player/RecordTime\tshown\t0:02\t'
expect $'^Player/Header\tshown\tNow playing\t'
expect $'^Player/RecordTime\thidden\t'
# A key's step leaves the middle, and comes back by single milliseconds; a drag there snaps.
expect $'^RecordStop/Correction\tshown\t0.01\t'
expect $'^RecordStop/Correction\tshown\t0.009\t'
expect $'^RecordStop/Correction\tshown\t0\t'
expect $'^RecordStop/Question\tshown\t'
expect $'^RecordStop/Question\thidden\t'
expect '^posCanvas=StopPanel '
expect '^posCanvas=Player '
# The back key reaches the player again once the card has gone.
expect '^posCanvas=ListSong '
expect $'^RecordStop\thidden\t.*\tFadeOut$'

# The question is drawn over the card: where its red Discard button is, the card shows none.
mapfile -t colours < <(sed -n "s/^pixel $discard #//p" <<<"$out")
[[ ${#colours[@]} -eq 2 ]] || fail "two looks at the Discard button expected"
red() { (( 16#${1:0:2} > 16#${1:2:2} + 80 && 16#${1:0:2} > 16#${1:4:2} + 80 )); }
if red "${colours[0]}"; then fail "the card shows red at the Discard button: #${colours[0]}"; fi
red "${colours[1]}" || fail "the question's Discard button is not red: #${colours[1]}"
echo "OK"
