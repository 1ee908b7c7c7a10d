#!/usr/bin/env bash
# The words in the real window, on the themes where they were the hardest to read: the song
# list, the search that finds nothing and the lyric window of a song that plays, at a narrow, a
# phone-like and a wide window. The lyric label keeps the colours the lyric behaviour writes,
# the theme's highlight for the words sung; only the drawing lightens them to read on the card.
# Pictures in e2e-shots/words-THEME-SCREEN-WIDTH.png.
source "$(dirname "$0")/e2e.sh" "$@"

for theme in "4 night_time #7e2e58" "2 phases_light #2d917b" "7 connections #3a748a"; do
    read -r index name highlight <<<"$theme"
    returning_user_data
    printf '{"PPPanel": 1, "ShowTutorListSong": 1, "ShowTutorPlayer": 1}\n' >"$work/data/preferences.json"
    printf '{"theme_manager": {"active_theme_index": %d, "unlocked_themes": []}}\n' "$index" \
        >"$work/data/saveEX.json"
    {
        echo "wait 1.6"
        echo "theme"
        for width in 360 1600; do
            [[ $width == 360 ]] && echo "size 360 640" || echo "size 1600 900"
            cat <<SCRIPT
wait 0.4
shot $shots/words-$name-list-$width.png
press ListSong/Search
wait 0.4
type ListSong/SearchBox zzqqzz
wait 0.4
shot $shots/words-$name-search-$width.png
press ListSong/Search
wait 0.4
SCRIPT
        done
        cat <<SCRIPT
press ListSong/Scroll/row0/Play
wait 7
show Player/Lyrics
SCRIPT
        for size in "360 640" "540 960" "1600 900"; do
            echo "size $size"
            echo "wait 0.4"
            echo "shot $shots/words-$name-player-${size%% *}.png"
        done
    } >"$work/words.txt"
    run_app "$work/words.txt" --resources "$songs"
    expect_no_errors
    expect $'^theme=[^\t]*\tindex='"$index"$'\t'
    expect $'^Player/Lyrics\tshown\t<font color="'"$highlight"$'">[^<]*[A-Za-z].*</font><font color="#ffffff">'
    for picture in list-360 search-360 list-1600 search-1600 player-360 player-540 player-1600; do
        [[ -s "$shots/words-$name-$picture.png" ]] || fail "no picture words-$name-$picture.png"
    done
done
echo "OK"
