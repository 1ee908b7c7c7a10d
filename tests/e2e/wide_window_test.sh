#!/usr/bin/env bash
# In a small window, in a phone's and in a desktop's: scrolled to its end, the song list's last
# row shows the last song and takes its tap, clear of the now-playing bar. A desktop window
# shows the list beside the player: both take taps while a song plays, with its words in the
# player's lyric window; a phone's window shows the player alone.
source "$(dirname "$0")/e2e.sh" "$@"
long="$work/long"
entries=16
python3 "$here/make_songs.py" "$long" "$entries"
printf '{"PPPanel": 1, "ShowTutorListSong": 1, "ShowTutorPlayer": 1}\n' >"$work/data/preferences.json"

sizes=("360 640" "540 960" "1600 900")

# First the rows on screen at the end of the list, in each size.
{
    echo "wait 2"
    for size in "${sizes[@]}"; do
        echo "size $size"
        echo "wait 1"
        echo "scroll ListSong/Scroll 40"
        echo "wait 1"
        echo "show ListSong/Scroll"
        echo "names"
        echo "shot $shots/wide-${size/ /x}-1-end.png"
        echo "scroll ListSong/Scroll -40"
        echo "wait 0.5"
    done
} >"$work/ends.txt"
run_app "$work/ends.txt" --resources "$long"
expect_no_errors
ends="$out"

# The last row of each size's section of the names.
last_rows=()
for section in 1 2 3; do
    row="$(awk -v want="$section" '/^ListSong\/Scroll\t/ { n++ } n == want' <<<"$ends" |
        sed -n 's/^ListSong\/Scroll\/row\([0-9]*\)\/Play$/\1/p' | tail -n 1)"
    [[ -n "$row" ]] || fail "no rows on screen at ${sizes[section - 1]}"
    last_rows+=("$row")
done

# Then the last row's song played from its Play, in each size, and the panels that show then.
{
    echo "wait 2"
    for i in 0 1 2; do
        echo "size ${sizes[i]}"
        echo "wait 1"
        echo "scroll ListSong/Scroll 40"
        echo "wait 1"
        echo "show ListSong/Scroll/row${last_rows[i]}/Number"
        echo "press ListSong/Scroll/row${last_rows[i]}/Play"
        echo "wait 1.5"
        echo "state"
        echo "show ListSong"
        echo "show Player"
        echo "show Player/Lyrics"
        echo "shot $shots/wide-${sizes[i]/ /x}-2-playing.png"
        if ((i < 2)); then
            # Stopped, so that the row shows Play again at the next size.
            echo "press Player/Play"
            echo "wait 0.3"
            echo "press Player/Down"
            echo "wait 0.6"
            echo "scroll ListSong/Scroll -40"
            echo "wait 0.5"
        fi
    done
    # Side by side: another song from the list while the player shows the words, after the
    # host's advert card has gone.
    echo "wait 4"
    echo "scroll ListSong/Scroll -40"
    echo "wait 1"
    echo "press ListSong/Scroll/row1/Play"
    echo "wait 1.5"
    echo "state"
    echo "show ListSong/Scroll/row0/Title"
    echo "show Player/Title"
    echo "show Player/Lyrics"
    echo "shot $shots/wide-1600x900-3-another.png"
} >"$work/play.txt"
run_app "$work/play.txt" --resources "$long"
expect_no_errors

numbers="$(grep -P '^ListSong/Scroll/row\d+/Number\t' <<<"$out" | cut -f3 | tr '\n' ' ')"
[[ "$numbers" == "$entries $entries $entries " ]] ||
    fail "the last rows on screen show songs $numbers, not $entries each time"
playing="$(grep -c "^posCanvas=Player song=$entries playing=1 " <<<"$out" || true)"
[[ "$playing" -eq 3 ]] || fail "the last row's Play played song $entries in $playing of 3 sizes"
panels="$(grep -P '^(ListSong|Player)\t' <<<"$out" | cut -f1,2 | tr '\t\n' ': ')"
[[ "$panels" == "ListSong:hidden Player:shown ListSong:hidden Player:shown ListSong:shown Player:shown " ]] ||
    fail "the panels on screen were $panels"
expect '^posCanvas=Player song=2 playing=1 '
expect $'^ListSong/Scroll/row0/Title\tshown\tSong 1\t'
expect $'^Player/Title\tshown\tSong 2\t'
# The words of song 2 in the lyric window, some already sung.
[[ "$(grep -P '^Player/Lyrics\t' <<<"$out" | tail -n 1)" =~ $'\tshown\t<font color="#3a748a">'.*[A-Za-z] ]] ||
    fail "the lyric window beside the list shows no words sung"
echo "OK"
