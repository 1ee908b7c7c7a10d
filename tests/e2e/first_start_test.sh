#!/usr/bin/env bash
# A first start in the window: the consent panel over the song list, whose tutorial waits for
# it. Escape closes the panel for this start, brings the tutorial, moves it on and closes it,
# and never opens the exit popup over either; the panel comes again at the next start.
source "$(dirname "$0")/e2e.sh" "$@"
rm -f "$work/data/preferences.json"

cat >"$work/first.txt" <<SCRIPT
wait 1.6
show Consent
show ListSong/SceneTutorrial
shot $shots/first-start-1-consent.png
key Escape
wait 0.2
show Consent
show ExitPopup
wait 1.6
show ListSong/SceneTutorrial/Pop1
shot $shots/first-start-2-tutorial.png
key Escape
wait 0.5
show ListSong/SceneTutorrial/Pop2
show ExitPopup
key Escape
wait 1
show ListSong/SceneTutorrial
show ExitPopup
state
SCRIPT
run_app "$work/first.txt" --resources "$songs"
expect_no_errors
[[ "$(grep -E $'^(Consent|ListSong/SceneTutorrial|ListSong/SceneTutorrial/Pop[12]|ExitPopup)\t' <<<"$out" |
      cut -f1,2 | tr '\t\n' ': ')" == "Consent:shown ListSong/SceneTutorrial:hidden Consent:hidden \
ExitPopup:hidden ListSong/SceneTutorrial/Pop1:shown ListSong/SceneTutorrial/Pop2:shown ExitPopup:hidden \
ListSong/SceneTutorrial:hidden ExitPopup:hidden " ]] || fail "the consent panel and the tutorial did not take turns"
expect '^posCanvas=ListSong '

cat >"$work/second.txt" <<SCRIPT
wait 1.6
show Consent
show ListSong/SceneTutorrial
SCRIPT
run_app "$work/second.txt" --resources "$songs"
expect_no_errors
expect $'^Consent\tshown'
expect $'^ListSong/SceneTutorrial\thidden'
echo "OK"
