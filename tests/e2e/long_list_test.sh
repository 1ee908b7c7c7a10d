#!/usr/bin/env bash
# A long list keeps only the rows on screen and fills them again as they scroll into view: the
# rows show consecutive songs wherever the list is, and the playing song's row, and only that
# row, shows Stop after it has scrolled away and back.
source "$(dirname "$0")/e2e.sh" "$@"
long="$work/long"
python3 "$here/make_songs.py" "$long" 500

rows() {
    for row in 0 1 2 3 4 5 6; do
        echo "show ListSong/Scroll/row$row/Number"
        echo "show ListSong/Scroll/row$row/Stop"
    done
}

cat >"$work/long.txt" <<SCRIPT
$song_list_tutorial_done
scroll ListSong/Scroll 40
wait 1
# far down
$(rows)
shot $shots/long-1-scrolled.png
press ListSong/Scroll/row2/Play
wait 1.6
press Player/SceneTutorrialPlayer/Pop1/Next
wait 0.4
press Player/SceneTutorrialPlayer/Pop2/Close
wait 1
state
press Player/Down
until Player hidden
scroll ListSong/Scroll 60
wait 1
scroll ListSong/Scroll -60
wait 1
# back
$(rows)
shot $shots/long-2-back.png
SCRIPT
run_app "$work/long.txt" --resources "$long"
expect_no_errors

far="$(sed -n '/^# far down/,$p' <<<"$out")"
numbers="$(grep -P '^ListSong/Scroll/row\d/Number\t' <<<"$out" | head -n 7 | cut -f3)"
first="$(head -n 1 <<<"$numbers")"
((first > 10)) || fail "the list did not scroll: its top row shows song $first"
[[ "$numbers" == "$(seq "$first" $((first + 6)))" ]] || fail "the rows are not consecutive songs: $numbers"

playing="$(sed -n 's/^posCanvas=Player song=\([0-9]*\) playing=1 .*/\1/p' <<<"$out")"
[[ "$playing" == $((first + 2)) ]] || fail "row 2 played song $playing, not $((first + 2))"

back="$(tail -n 14 <<<"$out")"
stops="$(grep -P '^ListSong/Scroll/row\d/Stop\tshown' <<<"$back" | wc -l)"
[[ "$stops" -eq 1 ]] || fail "$stops rows show Stop after scrolling back"
stop_row="$(grep -P '^ListSong/Scroll/row\d/Stop\tshown' <<<"$back" | sed 's/^ListSong\/Scroll\/row\([0-9]\).*/\1/')"
[[ "$(grep -P "^ListSong/Scroll/row$stop_row/Number\t" <<<"$back" | cut -f3)" == "$playing" ]] ||
    fail "the row that shows Stop is not the playing song's"
echo "OK"
