#!/usr/bin/env bash
# The calls karaoke-render refuses, and what it leaves behind when it does.
set -u
render=$1
corpus=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0

expect() {  # expect STATUS DESCRIPTION -- COMMAND...
    local status=$1 what=$2
    shift 3
    "$@" >"$scratch/out" 2>"$scratch/err"
    local got=$?
    if [ "$got" -ne "$status" ]; then
        echo "FAIL $what: exit status $got, expected $status"; failed=1
    fi
}

printf 'not a midi file at all' >"$scratch/bad.mid"
expect 1 "not MIDI" -- "$render" "$scratch/bad.mid" "$scratch/bad.wav"
[ "$(wc -l <"$scratch/err")" -eq 1 ] || { echo "FAIL not MIDI: error is not one line"; failed=1; }
[ ! -e "$scratch/bad.wav" ] || { echo "FAIL not MIDI: output file written"; failed=1; }
expect 1 "missing input" -- "$render" "$scratch/none.mid" "$scratch/none.wav"
[ ! -e "$scratch/none.wav" ] || { echo "FAIL missing input: output file written"; failed=1; }
expect 2 "no arguments" -- "$render"
expect 2 "unknown option" -- "$render" --loud "$scratch/bad.mid" "$scratch/x.wav"
expect 2 "bad rate" -- "$render" --rate fast "$scratch/bad.mid" "$scratch/x.wav"
expect 1 "missing SoundFont" -- "$render" --soundfont "$scratch/none.sf2" \
    "$corpus/dmidiplayer/twinkle.kar" "$scratch/x.wav"

[ $failed -eq 0 ] && echo "karaoke-render refuses bad calls cleanly"
exit $failed
