#!/usr/bin/env bash
# The menu and the panels behind it open and close, the back key (Escape) closes whatever is
# in front, the advert first, the recordings list comes and goes, the rating popup sends to the
# store, and on the song list the back key asks with the exit popup, whose Exit button quits,
# as do two presses of the back key in quick succession.
source "$(dirname "$0")/e2e.sh" "$@"

cat >"$work/menu.txt" <<SCRIPT
$song_list_tutorial_done
press ListSong/Menu
wait 0.4
show Menu
shot $shots/menu-1-menu.png
key Escape
until Menu hidden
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
until Theme hidden
show Theme
press ListSong/Menu
wait 0.4
press Menu/Recordings
wait 0.4
show ListRecord
state
shot $shots/menu-3-recordings.png
key Escape
until ListRecord hidden
show ListRecord
show Menu
state
press ListSong/NowPlaying
wait 0.6
state
show Player/SceneTutorrialPlayer
key Escape
until Player hidden
state
show Host/Banner
press ListSong/Menu
wait 0.4
press Menu/Rate
wait 0.4
show RatePopup
shot $shots/menu-4-rating.png
press RatePopup/Rate
wait 0.3
show RatePopup
show Host/Toast
wait 3
key Escape
wait 0.4
show ExitPopup
shot $shots/menu-5-exit.png
key Escape
wait 0.4
show ExitPopup
key Escape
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
expect $'^Host/Banner\tshown'
expect $'^RatePopup\tshown'
expect $'^RatePopup\thidden'
# The desktop has no store: the host shows where the rate button would go.
expect $'^Host/Toast\tshown\tThis page opens on the phone: market://details\\?id=org\\.karaoke\\.app\t'
expect $'^ExitPopup\tshown'
expect $'^ExitPopup\thidden'
# The second of two quick presses quit: the scenario's last line, a state, never ran.
[[ "$(tail -n 1 <<<"$out")" == $'ExitPopup\thidden'* ]] ||
    fail "the app did not quit on the double back"

# The second launch opens on the house interstitial, which the first Escape closes.
cat >"$work/exit.txt" <<SCRIPT
show Host/Interstitial
key Escape
wait 0.4
key Escape
wait 0.4
press ExitPopup/Exit
wait 1
state
SCRIPT
run_app "$work/exit.txt" --resources "$songs"
expect_no_errors
expect $'^Host/Interstitial\tshown'
expect_not '^posCanvas='
echo "OK"
