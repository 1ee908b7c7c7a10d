#!/usr/bin/env bash
# A take exported in the real window: the review's Export opens the save dialog on the music
# folder (Escape closes it with nothing written); answered, a FLAC file of the take comes and
# the toast tells where; a saved recording's row exports to Ogg Vorbis.
#
#   export_test.sh KARAOKE SHOTS_DIR VOICE_WAV
source "$(dirname "$0")/e2e.sh" "$1" "$2"
voice="$3"

cat >"$work/export.txt" <<SCRIPT
size 540 960
$song_list_tutorial_done
press ListSong/Scroll/row0/Play
wait 1.5
press Player/SceneTutorrialPlayer/Pop1/Next
wait 0.4
press Player/SceneTutorrialPlayer/Pop2/Close
wait 1
mic $voice
press Player/Record
wait 2
press Player/Record
# The host's advert after a take goes by itself after four seconds.
wait 4.5
calls
press RecordStop/Export
wait 0.8
shot $shots/export-1-dialog.png
key Escape
wait 0.4
calls
export $work/take
press RecordStop/Export
until Host/Toast says Exported to $work/take.flac
show Export
calls
shot $shots/export-2-done.png
press RecordStop/Save
wait 1
press Player/Back
wait 1
press ListSong/Menu
wait 0.5
press Menu/Recordings
wait 1
export $work/row.ogg
press ListRecord/Scroll/row0/Export
# The take is read first, then mixed off the main thread.
until Host/Toast says Exported to $work/row.ogg
calls
SCRIPT
run_app "$work/export.txt"
expect_no_errors
expect $'^Export\thidden\t'
expect $'^showToast\tExported to '"$work"'/take.flac$'
expect $'^showToast\tExported to '"$work"'/row.ogg$'
# Escape on the dialog exported nothing.
[[ "$(grep -c $'^showToast\tExported' <<<"$out")" -eq 2 ]] || fail "an export too many"
[[ "$(head -c 4 "$work/take.flac")" == "fLaC" ]] || fail "take.flac is no FLAC file"
[[ "$(head -c 4 "$work/row.ogg")" == "OggS" ]] || fail "row.ogg is no Ogg file"
echo "PASS"
