#!/usr/bin/env bash
# The singer's own song folder in the real window: added, its song joins the list after the
# catalogue's and is sung with its words, the file that could not be read is listed with its
# reason, the folder and its song are there again after a restart, and removing the folder
# takes its song off the list and leaves the files alone; "Add" opens the folder dialog.
#
#   own_songs_test.sh KARAOKE SHOTS CONTENT_SONGS
source "$(dirname "$0")/e2e.sh" "$@"
content="$3"

mkdir -p "$work/mine/sub"
cp "$content/Clementine - Percy Montrose.mid" "$work/mine/sub/My Clementine.KAR"
echo "no MIDI here" >"$work/mine/broken.mid"
catalogue=$(($(wc -l <"$songs/list_data.txt") - 1))
own=$((catalogue + 1))

cat >"$work/first.txt" <<SCRIPT
$song_list_tutorial_done
songs $work/mine
show ListSong/Scroll
press ListSong/Search
type ListSong/SearchBox clementine
wait 0.4
show ListSong/Scroll/row0/Number
show ListSong/Scroll/row0/Title
press ListSong/Scroll/row0/Play
until Player/Title says Clementine
wait 3
show Player/Lyrics
shot $shots/own-songs-1-player.png
press Player/SceneTutorrialPlayer/Pop1/Next
wait 0.4
press Player/SceneTutorrialPlayer/Pop2/Close
until Player/SceneTutorrialPlayer hidden
press Player/Back
wait 0.6
press ListSong/Search
wait 0.4
press ListSong/Menu
wait 0.4
press Menu/Folders
wait 0.4
show Menu/FoldersCard/List/row0/Songs
show Menu/FoldersCard/List/row0/Unreadable
shot $shots/own-songs-2-folders.png
press Menu/FoldersCard/List/row0/ShowUnreadable
wait 0.4
show Menu/UnreadableCard/List/row0/Reason
shot $shots/own-songs-3-unreadable.png
SCRIPT
run_app "$work/first.txt" --resources "$songs"
expect_no_errors
expect "^ListSong/Scroll	shown	$own	"
expect "^ListSong/Scroll/row0/Number	shown	$own	"
expect $'^ListSong/Scroll/row0/Title\tshown\tClementine\t'
expect $'^Player/Lyrics\tshown\t.*cav'
expect $'^Menu/FoldersCard/List/row0/Songs\tshown\t1 song\t'
expect $'^Menu/FoldersCard/List/row0/Unreadable\tshown\t1 file could not be read\t'
expect $'^Menu/UnreadableCard/List/row0/Reason\tshown\tnot a MIDI file\t'

cat >"$work/second.txt" <<SCRIPT
wait 2.5
show ListSong/Scroll
press ListSong/Menu
wait 0.4
press Menu/Folders
wait 0.4
press Menu/FoldersCard/List/row0/Remove
wait 0.4
show ListSong/Scroll
show Menu/FoldersCard/Note
press Menu/FoldersCard/Add
wait 0.6
shot $shots/own-songs-4-folder-dialog.png
SCRIPT
run_app "$work/second.txt" --resources "$songs"
expect_no_errors
expect "^ListSong/Scroll	shown	$own	"
expect "^ListSong/Scroll	shown	$catalogue	"
expect $'^Menu/FoldersCard/Note\tshown\tNo song folders yet'
[[ -f "$work/mine/sub/My Clementine.KAR" && -f "$work/mine/broken.mid" ]] ||
    fail "removing the folder touched its files"
echo "PASS"
