#!/usr/bin/env bash
# What the app keeps between runs: the privacy consent is asked until it is accepted, the
# tutorial is shown on the first run only, and the window comes back at the size it had when the
# app closed. The second launch asks for the house interstitial on its way in, the first does
# not.
source "$(dirname "$0")/e2e.sh" "$@"
rm "$work/data/preferences.json"

cat >"$work/first.txt" <<SCRIPT
show Host/Interstitial
show Consent
press ListSong/Search
wait 0.4
shot $shots/restart-consent.png
press Consent/Accept
wait 0.4
show Consent
wait 1.2
show ListSong/SceneTutorrial
show ListSong/SceneTutorrial/Pop1
press ListSong/SceneTutorrial/Pop1/Next
wait 0.4
press ListSong/SceneTutorrial/Pop2/Close
wait 1
size 600 1000
wait 0.5
press ListSong/Menu
wait 0.4
press Menu/Quit
wait 1
show ListSong
SCRIPT
run_app "$work/first.txt" --resources "$songs"
# The consent panel takes the taps meant for the song list until it is accepted.
expect $'^error: line 3: ListSong/Search did not take the click: something on screen covers it$'
[[ "$(grep -c '^error: ' <<<"$out")" -eq 1 ]] || fail "an error besides the covered tap"
expect $'^Host/Interstitial\thidden'
expect $'^Consent\tshown'
expect $'^Consent\thidden'
expect $'^ListSong/SceneTutorrial\tshown'
expect $'^ListSong/SceneTutorrial/Pop1\tshown'
expect_not $'^ListSong\t'

cat >"$work/second.txt" <<SCRIPT
show Host/Interstitial
wait 1.6
show Consent
show ListSong/SceneTutorrial
shot $shots/restart-second-run.png
SCRIPT
run_app "$work/second.txt" --resources "$songs"
expect_no_errors
expect $'^Consent\thidden'
expect $'^Host/Interstitial\tshown'
expect $'^ListSong/SceneTutorrial\thidden'
size="$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$shots/restart-second-run.png")"
[[ "$size" == "600 1000" ]] || fail "the window came back at $size, not 600 1000"
echo "OK"
