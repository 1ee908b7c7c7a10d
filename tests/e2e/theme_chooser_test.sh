#!/usr/bin/env bash
# The theme chooser in the real window: three free changes, counted down on the chooser (the
# theme in use, tapped, spends none), then a rewarded video for each
# change (closed early it changes nothing; watched to the end, or finished with Escape after its
# countdown, it does), a picture of every theme, and the theme still chosen after a restart.
source "$(dirname "$0")/e2e.sh" "$@"

# Chooses the theme and keeps a picture of the chooser with it, "theme-autumn.png" and so on.
choose() {
    local file
    file="theme-$(tr 'A-Z ' 'a-z_' <<<"$1").png"
    printf 'theme %s\nwait 0.6\ntheme\npixel 4 4\nshot %s\n' "$1" "$shots/$file"
}

# The same, through the video lock: the video runs to its end, then Escape finishes it.
choose_with_video() {
    local file
    file="theme-$(tr 'A-Z ' 'a-z_' <<<"$1").png"
    printf 'theme %s\nwait 0.6\nshow Theme/Lock\npress Theme/Lock/Watch\nuntil Host/Rewarded/Countdown says Reward earned\nkey Escape\nuntil Theme/Lock hidden\nshow Theme/Lock\ntheme\npixel 4 4\nshot %s\n' \
        "$1" "$shots/$file"
}

{
    echo "$song_list_tutorial_done"
    cat <<SCRIPT
press ListSong/Menu
wait 0.5
press Menu/Themes
# The interstitial card the menu asked for goes by itself.
until Host/Interstitial hidden
theme
pixel 4 4
show Theme/Scroll/row7/Border
show Theme/Scroll/row0/Border
shot $shots/theme-connections.png
show Theme/FreeChanges
# The theme in use, tapped, spends no free change.
theme Connections
wait 0.6
theme
show Theme/Lock
SCRIPT
    choose "Autumn"
    echo "show Theme/FreeChanges"
    choose "Winter"
    echo "show Theme/FreeChanges"
    choose "Phases Light"
    echo "show Theme/FreeChanges"
    cat <<SCRIPT
theme Phases Dark
wait 0.6
show Theme/Lock
press Theme/Lock/Watch
wait 1
press Host/Rewarded/Close
wait 0.5
show Host/Toast
show Theme/Lock
theme
press Theme/Lock/Watch
until Host/Rewarded/Countdown says Reward earned
show Host/Rewarded/Countdown
press Host/Rewarded/Close
until Theme/Lock hidden
show Theme/Lock
theme
shot $shots/theme-phases_dark.png
SCRIPT
    choose_with_video "Night Time"
    choose_with_video "Floating Circles"
    choose_with_video "Underwater"
    choose_with_video "Rainy Day"
    echo "press Theme/Close"
    echo "until Theme hidden"
    echo "show Theme"
} >"$work/first.txt"
run_app "$work/first.txt" --resources "$songs"
expect_no_errors
expect $'^Theme/Scroll/row7/Border\tshown\t\t#FFFFFFFF'
expect $'^Theme/Scroll/row0/Border\tshown\t\t#FFFFFF29'
[[ "$(grep '^Theme/FreeChanges' <<<"$out" | cut -f3 | tr '\n' ',')" == "3 free changes left,2 free changes left,\
1 free change left,Next change: watch a video," ]] || fail "the chooser does not count the free changes down"
expect $'^theme=Connections\tindex=7\tchanges=0$'
[[ "$(grep '^theme=' <<<"$out" | cut -f1 | tr '\n' ' ')" == "theme=Connections theme=Connections theme=Autumn theme=Winter \
theme=Phases Light theme=Phases Light theme=Phases Dark theme=Night Time theme=Floating Circles \
theme=Underwater theme=Rainy Day " ]] || fail "the themes chosen are not the ones tapped"
[[ "$(grep '^theme=' <<<"$out" | cut -f3 | sort -u | tr '\n' ' ')" == "changes=0 changes=1 changes=2 changes=3 " ]] ||
    fail "the free changes are not counted to three"
expect $'^Host/Toast\tshown\tVideo ads not complete!\t'
expect $'^Host/Rewarded/Countdown\tshown\tReward earned\t'
# The lock panel: not opened by the theme in use, opened for each of the six changes after the
# free ones, and closed by a video watched to the end, not by one closed early.
[[ "$(grep -c $'^Theme/Lock\tshown' <<<"$out")" == 6 ]] || fail "the lock panel did not stay open"
[[ "$(grep -c $'^Theme/Lock\thidden' <<<"$out")" == 6 ]] || fail "a watched video did not close the lock"
expect $'^Theme\thidden'
# The window itself recolours: the chooser's own background differs from theme to theme.
corners="$(grep '^pixel 4 4 ' <<<"$out" | cut -d' ' -f4)"
[[ "$(wc -l <<<"$corners")" == 8 && "$(sort -u <<<"$corners" | wc -l)" == 8 ]] ||
    fail "the window did not recolour with each theme: $(tr '\n' ' ' <<<"$corners")"
for name in autumn winter phases_light phases_dark night_time floating_circles underwater connections rainy_day; do
    [[ -s "$shots/theme-$name.png" ]] || fail "no picture of the theme $name"
done

cat >"$work/second.txt" <<SCRIPT
wait 1.6
theme
press ListSong/Menu
wait 0.5
press Menu/Themes
wait 0.6
show Theme/Scroll/row8/Border
show Theme/Scroll/row7/Border
SCRIPT
run_app "$work/second.txt" --resources "$songs"
expect_no_errors
expect $'^theme=Rainy Day\tindex=8\tchanges=3$'
expect $'^Theme/Scroll/row8/Border\tshown\t\t#FFFFFFFF'
expect $'^Theme/Scroll/row7/Border\tshown\t\t#FFFFFF29'
echo "OK"
