#!/usr/bin/env bash
# Search narrows the list to the songs whose title or artist holds the typed text, whatever
# its case, numbers the results by catalogue, and closing it brings the whole list back.
source "$(dirname "$0")/e2e.sh" "$@"

cat >"$work/search.txt" <<SCRIPT
$song_list_tutorial_done
show ListSong/SearchBox
press ListSong/Search
show ListSong/SearchBox
show ListSong/Search
type ListSong/SearchBox RIVER
wait 0.2
show ListSong/Scroll
show ListSong/Scroll/row0/Title
show ListSong/Scroll/row0/Number
shot $shots/search-1-results.png
type ListSong/SearchBox lights
wait 0.2
show ListSong/Scroll
show ListSong/Scroll/row0/Artist
type ListSong/SearchBox zzz
wait 0.2
show ListSong/Scroll
shot $shots/search-2-nothing.png
press ListSong/Search
wait 0.2
show ListSong/SearchBox
show ListSong/Scroll
show ListSong/Scroll/row3/Title
SCRIPT
run_app "$work/search.txt" --resources "$songs"

expect_no_errors
expect $'^ListSong/SearchBox\thidden'
expect $'^ListSong/SearchBox\tshown'
expect $'^ListSong/Search\tshown\ticon_search_close\t'
expect $'^ListSong/Scroll\tshown\t1\t'
expect $'^ListSong/Scroll/row0/Title\tshown\tRiver Song\t'
expect $'^ListSong/Scroll/row0/Number\tshown\t2\t'
expect $'^ListSong/Scroll/row0/Artist\tshown\tNeon Lights\t'
expect $'^ListSong/Scroll\tshown\t0\t'
expect $'^ListSong/Scroll\tshown\t4\t'
expect $'^ListSong/Scroll/row3/Title\tshown\tOcean Blue\t'
echo "OK"
