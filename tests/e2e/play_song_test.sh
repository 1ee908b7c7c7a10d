#!/usr/bin/env bash
# A song played from the list: the player opens on it, the words light up in the theme's
# highlight colour as it is sung, and back on the list its row shows Stop and the playing
# animation until it is stopped. As a phone's host shows it, the interstitial covers the app
# and holds the song until it is closed.
source "$(dirname "$0")/e2e.sh" "$@"

cat >"$work/play.txt" <<SCRIPT
$song_list_tutorial_done
shot $shots/play-1-list.png
press ListSong/Scroll/row0/Play
wait 0.2
show Host/Interstitial
wait 1.4
press Player/SceneTutorrialPlayer/Pop1/Next
wait 0.4
press Player/SceneTutorrialPlayer/Pop2/Close
until Player/SceneTutorrialPlayer hidden
until Host/Interstitial shown
show Host/Interstitial
shot $shots/play-2-interstitial.png
until Host/Interstitial hidden
show Host/Interstitial
show Player/Title
show Player/Artist
show Player/Lyrics
show Player/Play
state
shot $shots/play-3-lyrics.png
press Player/Down
until Player hidden
show Player
show ListSong/Scroll/row0/Stop
show ListSong/Scroll/row0/Play
show ListSong/Scroll/row0/animPlaying
show ListSong/Scroll/row1/Play
show ListSong/NowPlaying/Play
shot $shots/play-4-playing-row.png
press ListSong/Scroll/row0/Stop
wait 0.3
state
show ListSong/Scroll/row0/Play
calls
SCRIPT
run_app "$work/play.txt" --resources "$songs"

expect_no_errors
# The advert card waits for the tutorial, then shows without covering a control and goes by
# itself.
[[ "$(grep -E $'^Host/Interstitial\t' <<<"$out" | cut -f2 | tr '\n' ' ')" == "hidden shown hidden " ]] ||
    fail "the advert card did not wait for the tutorial, show, and go"
expect $'^Player/Title\tshown\tMorning Light\t'
expect $'^Player/Artist\tshown\tThe Dev Band\t'
# Some words sung, in the highlight colour of the default theme, then the rest in white.
expect $'^Player/Lyrics\tshown\t<font color="#3a748a">[^<]*[A-Za-z].*</font><font color="#ffffff">'
expect $'^Player/Play\tshown\ticon_pause\t'
expect '^posCanvas=Player song=1 playing=1 recording=0 volume=1$'
expect $'^Player\thidden\t\t\tDown$'
expect $'^ListSong/Scroll/row0/Stop\tshown\t'
expect $'^ListSong/Scroll/row0/Play\thidden\t'
expect $'^ListSong/Scroll/row0/animPlaying\tshown\tPlay=1\t'
expect $'^ListSong/Scroll/row1/Play\tshown\t'
expect $'^ListSong/NowPlaying/Play\tshown\ticon_pause\t'
expect '^posCanvas=ListSong song=1 playing=0 '
expect $'^ListSong/Scroll/row0/Play\tshown\t'
expect '^showInterstitialsAD$'

# On a first launch of its own: a second launch opens on the house interstitial, after which
# the advert network would hold back the song's.
returning_user_data
cat >"$work/phone.txt" <<SCRIPT
$song_list_tutorial_done
press ListSong/Scroll/row1/Play
wait 0.5
show Host/Interstitial
wait 2.5
show Player/Lyrics
until Host/Interstitial/Close shown
press Host/Interstitial/Close
wait 3
show Player/Lyrics
SCRIPT
run_app "$work/phone.txt" --resources "$songs" --phone-host
expect_no_errors
expect $'^Host/Interstitial\tshown'
lyrics="$(grep -E $'^Player/Lyrics\t' <<<"$out" | cut -f3)"
grep -q '^<font color="#3a748a"></font>' <<<"$(head -1 <<<"$lyrics")" ||
    fail "the song went on under the phone's interstitial"
grep -q '^<font color="#3a748a">[^<]*[A-Za-z]' <<<"$(tail -1 <<<"$lyrics")" ||
    fail "the song did not go on once the interstitial was closed"
echo "OK"
