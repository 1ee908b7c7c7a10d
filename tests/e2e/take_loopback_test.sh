#!/usr/bin/env bash
# A take sung into the real microphone: on a sound server whose default input hears its default
# output (scripts/start-pulseaudio.sh sets that up where it starts the server), a take of a
# shipped song is recorded, reviewed and saved, and the saved WAV is the song as karaoke-render
# plays it, in time to within 5 ms; after a restart the recordings list still shows it.
#
#   take_loopback_test.sh KARAOKE SHOTS_DIR TAKE_MATCH KARAOKE_RENDER SONGS_DIR
#
# Exits 77, skipped, when the default input is not such a loopback (a desktop session's real
# microphone hears the room, not the song).
source "$(dirname "$0")/e2e.sh" "$1" "$2"
take_match="$3"
render="$4"
midis="$5"

if [[ "$(pactl info 2>/dev/null | sed -n 's/^Default Source: //p')" != loopback ]]; then
    echo "skipped: the default input does not hear the default output"
    exit 77
fi

cat >"$work/take.txt" <<SCRIPT
$song_list_tutorial_done
press ListSong/Scroll/row0/Play
wait 1.5
press Player/SceneTutorrialPlayer/Pop1/Next
wait 0.4
press Player/SceneTutorrialPlayer/Pop2/Close
wait 1
press Player/Record
wait 4
state
press Player/Record
wait 1.5
state
show RecordStop/Title
shot $shots/take-1-review.png
press RecordStop/Save
wait 0.5
show Host/Toast
state
SCRIPT
run_app "$work/take.txt"
expect_no_errors
expect '^posCanvas=Player .* recording=1 '
expect '^posCanvas=StopPanel '
expect $'^RecordStop/Title\tshown\tRecord Finish\t'
expect $'^Host/Toast\tshown\tRecord Save Success!!\t'

takes=("$work"/data/RecordData/Record_*.wav)
[[ ${#takes[@]} -eq 1 && -f "${takes[0]}" ]] || fail "no single saved take in the recordings folder"
store="$work/data/DataListRecorder.json"
grep -q "\"filePathRecorder\":\"$(basename "${takes[0]}")\"" "$store" ||
    fail "the store does not name the take: $(cat "$store")"

# The song the take was sung over, from the store, rendered as the app plays it.
resource="$(sed -n 's/.*"fileMidi":"\([^"]*\)".*/\1/p' "$store")"
midi="$midis/$(basename "${resource%.bytes}")"
[[ -f "$midi" ]] || fail "no MIDI file $midi for the song $resource"
"$render" --rate 48000 "$midi" "$work/song.wav" >/dev/null || fail "the song did not render"
match="$("$take_match" --fail-above-ms 5 "$work/song.wav" "${takes[0]}")" ||
    fail "the take is not in time with the song: $match"
echo "$match"

cat >"$work/list.txt" <<SCRIPT
wait 1.6
press ListSong/Menu
wait 0.4
press Menu/Recordings
wait 1
show ListRecord/Scroll/row0/Title
shot $shots/take-2-list.png
SCRIPT
run_app "$work/list.txt"
expect_no_errors
title="$(sed -n 's/.*"title":"\([^"]*\)".*/\1/p' "$store")"
expect $'^ListRecord/Scroll/row0/Title\tshown\t'"$title"$'\t'
echo "OK"
