#!/usr/bin/env bash
# The menu and the panels behind it open and close, the back key (Escape) closes whatever is
# in front, the advert first, the recordings list comes and goes, and on the song list two
# presses of the back key quit the app.
source "$(dirname "$0")/e2e.sh" "$@"

cat >"$work/menu.txt" <<SCRIPT
$song_list_tutorial_done
press ListSong/Menu
wait 0.4
show Menu
shot $shots/menu-1-menu.png
key Escape
wait 0.4
show Menu
state
press ListSong/Menu
wait 0.4
press Menu/Themes
wait 0.4
show Host/Interstitial
show Theme
state
key Escape
wait 0.4
show Host/Interstitial
shot $shots/menu-2-themes.png
key Escape
wait 0.4
show Theme
press ListSong/Menu
wait 0.4
press Menu/Recordings
wait 0.4
show ListRecord
state
shot $shots/menu-3-recordings.png
key Escape
wait 0.4
show ListRecord
show Menu
state
press ListSong/NowPlaying
wait 0.6
state
show Player/SceneTutorrialPlayer
key Escape
wait 0.5
state
key Escape
wait 0.3
show Host/Toast
key Escape
wait 1
state
SCRIPT
run_app "$work/menu.txt" --resources "$songs"

expect_no_errors
expect $'^Menu\tshown\t\t\tFadeIn$'
expect $'^Menu\thidden\t\t\tFadeOut$'
expect '^posCanvas=ListSong '
expect $'^Host/Interstitial\tshown'
expect $'^Host/Interstitial\thidden'
expect $'^Theme\tshown\t\t\tFadeIn$'
expect '^posCanvas=ThemePanel '
expect $'^Theme\thidden\t\t\tFadeOut$'
expect $'^ListRecord\tshown\t\t\tUp$'
expect '^posCanvas=ListRecord '
expect $'^ListRecord\thidden\t\t\tDown$'
expect '^posCanvas=Player '
# The player slid up from the now-playing bar: its tutorial waits for the player's first
# opening from a song.
expect $'^Player/SceneTutorrialPlayer\thidden'
expect $'^Host/Toast\tshown\tPress back again to quit\t'
# The second press quit: the scenario's last line, a state, never ran.
[[ "$(tail -n 1 <<<"$out")" == $'Host/Toast\tshown\tPress back again to quit'* ]] ||
    fail "the app did not quit on the second back"
echo "OK"
