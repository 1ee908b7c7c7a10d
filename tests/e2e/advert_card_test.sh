#!/usr/bin/env bash
# The desktop's interstitial card sits in the banner's strip, where nothing of the app takes a
# tap: on every screen it shows over, no button, row, field, list or popup lies under it, on a
# second launch's song list as after the themes. The strip is kept from the first frame, so the
# screens do not shrink when the banner comes.
source "$(dirname "$0")/e2e.sh" "$@"

# One saved take, so that "My recordings" has a row and the review card can open on it.
mkdir -p "$work/data/RecordData"
python3 - "$work/data/RecordData/Record_20240102_030405.wav" <<'PY'
import sys, wave
with wave.open(sys.argv[1], "wb") as take:
    take.setnchannels(1)
    take.setsampwidth(2)
    take.setframerate(48000)
    take.writeframes(b"\0\0" * 48000)
PY
printf '{"Items":[{"index":1,"title":"Morning Light","artist":"The Dev Band","filePathRecorder":"Record_20240102_030405.wav","fileMidi":"Midis/Morning Light - The Dev Band.mid.bytes","volMidi":1,"volRecord":1,"correction":0,"dateTime":"2024-01-02 03:04:05"}]}' \
    >"$work/data/DataListRecorder.json"

# The card asked for by the themes goes on showing, its time counted on the app's clock, while
# the user walks through the screens.
cat >"$work/first.txt" <<SCRIPT
place ListSong/Menu
show Host/Banner
$song_list_tutorial_done
show Host/Banner
place ListSong/Menu
press ListSong/Menu
wait 0.5
press Menu/Themes
wait 0.5
covers Host/Interstitial
shot $shots/card-1-themes.png
press Theme/Close
wait 0.4
covers Host/Interstitial
press ListSong/Menu
wait 0.4
covers Host/Interstitial
press Menu/Recordings
wait 0.6
show ListRecord/Scroll/row0/Title
covers Host/Interstitial
shot $shots/card-2-recordings.png
press ListRecord/Scroll/row0/Setting
wait 0.5
show RecordStop
covers Host/Interstitial
shot $shots/card-3-review.png
SCRIPT
run_app "$work/first.txt" --resources "$songs"
expect_no_errors
expect $'^ListRecord/Scroll/row0/Title\tshown\tMorning Light\t'
expect $'^RecordStop\tshown'
[[ "$(grep -c '^Host/Interstitial covers nothing$' <<<"$out")" == 5 ]] ||
    fail "the card covers something of the app"
# The banner came while the list was on screen, and moved nothing.
expect $'^Host/Banner\tshown'
[[ "$(grep -c '^place ListSong/Menu ' <<<"$out")" == 2 && "$(grep '^place ListSong/Menu ' <<<"$out" | sort -u | wc -l)" == 1 ]] ||
    fail "the screen moved when the banner came"

# The second launch's house interstitial over the song list, then over the player.
cat >"$work/second.txt" <<SCRIPT
wait 0.6
show ListSong/Scroll
show Host/Interstitial
covers Host/Interstitial
shot $shots/card-4-second-launch.png
press ListSong/NowPlaying
wait 0.6
covers Host/Interstitial
SCRIPT
run_app "$work/second.txt" --resources "$songs"
expect_no_errors
expect $'^ListSong/Scroll\tshown\t[1-9]'
expect $'^Host/Interstitial\tshown'
[[ "$(grep -c '^Host/Interstitial covers nothing$' <<<"$out")" == 2 ]] ||
    fail "the card covers something of the app"
echo "OK"
