#!/usr/bin/env bash
# A song played from the list: the player opens on it, the words light up in the theme's
# highlight colour as it is sung, and back on the list its row shows Stop and the playing
# animation until it is stopped.
source "$(dirname "$0")/e2e.sh" "$@"

cat >"$work/play.txt" <<SCRIPT
wait 1.6
press ListSong/SceneTutorrial/Pop1/Next
wait 0.4
press ListSong/SceneTutorrial/Pop2/Close
wait 1
shot $shots/play-1-list.png
press ListSong/Scroll/row0/Play
wait 0.2
show Host/Interstitial
shot $shots/play-2-interstitial.png
wait 1.4
press Host/Interstitial/Close
wait 1.4
press Player/SceneTutorrialPlayer/Pop1/Next
wait 0.4
press Player/SceneTutorrialPlayer/Pop2/Close
wait 5
show Player/Title
show Player/Artist
show Player/Lyrics
show Player/Play
state
shot $shots/play-3-lyrics.png
press Player/Down
wait 0.6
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
expect $'^Host/Interstitial\tshown'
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
echo "OK"
