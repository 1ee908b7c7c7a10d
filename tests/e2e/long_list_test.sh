#!/usr/bin/env bash
# A long list keeps only the rows on screen and fills them again as they scroll into view: the
# rows show consecutive songs wherever the list is, and the playing song's row, and only that
# row, shows Stop after it has scrolled away and back. Back is the top of the list, as far as a
# wheel turned by hand goes depends on how fast the machine follows it. The list has its rows on
# its first frame, its songs read while the loading scene was on screen.
source "$(dirname "$0")/e2e.sh" "$@"
long="$work/long"
python3 "$here/make_songs.py" "$long" 500

# The stamps come before the app taps the search button, whatever becomes of the tap.
stamps="$(timeout 60 "$karaoke" --data "$work/data" --resources "$long" --startup-stamp 2>"$work/stderr" || true)"
grep -qx 'list-filled-frames-after-home 0' <<<"$stamps" ||
    fail "the song list's first frame showed no rows: $stamps $(cat "$work/stderr")"
returning_user_data

rows() {
    for row in 0 1 2 3 4 5 6; do
        echo "show ListSong/Scroll/row$row/Number"
        echo "show ListSong/Scroll/row$row/Stop"
    done
}

cat >"$work/long.txt" <<SCRIPT
$song_list_tutorial_done
press ListSong/Scroll/row2/Play
wait 1.6
press Player/SceneTutorrialPlayer/Pop1/Next
wait 0.4
press Player/SceneTutorrialPlayer/Pop2/Close
wait 1
state
press Player/Down
until Player hidden
scroll ListSong/Scroll 40
# far down
$(rows)
shot $shots/long-1-scrolled.png
scroll ListSong/Scroll -400
# back
$(rows)
shot $shots/long-2-back.png
SCRIPT
run_app "$work/long.txt" --resources "$long"
expect_no_errors
expect '^posCanvas=Player song=3 playing=1 '

far="$(grep '^ListSong/Scroll/' <<<"$out" | head -n 14)"
numbers="$(grep -P '^ListSong/Scroll/row\d/Number\t' <<<"$far" | cut -f3)"
first="$(head -n 1 <<<"$numbers")"
((first > 10)) || fail "the list did not scroll: its top row shows song $first"
[[ "$numbers" == "$(seq "$first" $((first + 6)))" ]] || fail "the rows are not consecutive songs: $numbers"
if grep -qP '^ListSong/Scroll/row\d/Stop\tshown' <<<"$far"; then
    fail "a row far from the playing song shows Stop"
fi

back="$(tail -n 14 <<<"$out")"
[[ "$(grep -P '^ListSong/Scroll/row\d/Number\t' <<<"$back" | cut -f3)" == "$(seq 1 7)" ]] ||
    fail "the list did not come back to its top"
stops="$(grep -cP '^ListSong/Scroll/row\d/Stop\tshown' <<<"$back" || true)"
[[ "$stops" -eq 1 ]] || fail "$stops rows show Stop after scrolling back"
grep -qP '^ListSong/Scroll/row2/Stop\tshown' <<<"$back" ||
    fail "the row that shows Stop is not the playing song's"
echo "OK"
