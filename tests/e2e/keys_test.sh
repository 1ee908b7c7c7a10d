#!/usr/bin/env bash
# The keys a desktop user tries, in the window and in --help: Right and Left step through the
# songs, Space stops and plays, Ctrl+Up and Ctrl+Right raise the key and the tempo, Ctrl+F opens
# the search from the player and leaves typed spaces to the search box, R records on the player; the menu's keys card lists them and Escape
# closes it.
source "$(dirname "$0")/e2e.sh" "$@"

help="$("$karaoke" --help)"
for key in Space 'Left, Right' Ctrl+F R 'Ctrl+Down, Up' 'Ctrl+Left, Right' Escape; do
    grep -q "^  $key " <<<"$help" || { out="$help"; fail "--help does not name the key $key"; }
done

cat >"$work/keys.txt" <<SCRIPT
$song_list_tutorial_done
key R
key Right
wait 1.6
state
press Player/SceneTutorrialPlayer/Pop1/Next
wait 0.4
press Player/SceneTutorrialPlayer/Pop2/Close
# The advert card the first step asked for, which Escape would close first, goes by itself.
wait 5.2
show Host/Interstitial
key Right
wait 0.3
key Left
wait 0.3
key Left
wait 0.3
state
key Ctrl+Up
key Ctrl+Right
show Player/Key
show Player/Tempo
key Ctrl+Down
key Ctrl+Left
key Space
wait 0.3
state
key Space
wait 0.3
state
key Ctrl+F
wait 0.5
state
show ListSong/SearchBox
type ListSong/SearchBox River Song
wait 0.3
show ListSong/SearchBox
state
press ListSong/Search
wait 0.3
press ListSong/Menu
wait 0.4
press Menu/Keys
wait 0.4
show Menu/KeysCard
shot $shots/keys-card.png
key Space
key Escape
wait 0.4
show Menu/KeysCard
show Menu
state
SCRIPT
run_app "$work/keys.txt" --resources "$songs"
expect_no_errors
songs_count="$(($(wc -l <"$songs/list_data.txt") - 1))"
[[ "$(grep '^posCanvas=' <<<"$out" | cut -d' ' -f1-3 | tr '\n' ' ')" == "posCanvas=Player song=1 playing=1 \
posCanvas=Player song=$songs_count playing=1 posCanvas=Player song=$songs_count playing=0 \
posCanvas=Player song=$songs_count playing=1 posCanvas=ListSong song=$songs_count playing=1 \
posCanvas=ListSong song=$songs_count playing=1 posCanvas=MenuPanel song=$songs_count playing=1 " ]] ||
    fail "the keys did not step, stop, play and search as the controls do"
expect $'^ListSong/SearchBox\tshown\t\t'
expect $'^ListSong/SearchBox\tshown\tRiver Song\t'
expect '^posCanvas=Player .* recording=0 '
expect $'^Player/Key\tshown\tKey \\+1\t'
expect $'^Player/Tempo\tshown\tTempo 105 %\t'
expect $'^Host/Interstitial\thidden'
expect $'^Menu/KeysCard\tshown'
expect $'^Menu/KeysCard\thidden'
expect $'^Menu\tshown'
echo "OK"
