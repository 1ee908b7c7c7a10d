#!/usr/bin/env bash
# The calls karaoke-render refuses, and what it leaves behind when it does.
set -u
render=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0

expect() {  # expect STATUS DESCRIPTION -- COMMAND...
    local status=$1 what=$2
    shift 3
    timeout 60 "$@" >"$scratch/out" 2>"$scratch/err"
    local got=$?
    if [ "$got" -ne "$status" ]; then
        echo "FAIL $what: exit status $got, expected $status"; failed=1
    fi
}

refused_cleanly() {  # refused_cleanly DESCRIPTION OUTPUT [WORD]: one line naming WORD, no file
    [ "$(wc -l <"$scratch/err")" -eq 1 ] || { echo "FAIL $1: error is not one line"; failed=1; }
    [ -z "${3:-}" ] || grep -q -- "$3" "$scratch/err" || { echo "FAIL $1: no '$3' in the error"; failed=1; }
    # Neither the file nor a temporary file beside it, whatever its name.
    [ -z "$(find "$(dirname "$2")" -name "$(basename "$2")*")" ] || { echo "FAIL $1: output file left"; failed=1; }
}

# A note of ten seconds: 96 ticks a quarter at the default 120 beats a minute.
printf 'MThd\0\0\0\6\0\0\0\1\0\140MTrk\0\0\0\15\0\220\74\144\217\0\200\74\0\0\377\57\0' \
    >"$scratch/ten.mid"
# 44 bytes that last 4.5e9 seconds: the slowest tempo, one tick a quarter, and a note off the
# longest delta time after its note on.
printf 'MThd\0\0\0\6\0\0\0\1\0\1MTrk\0\0\0\26\0\377\121\3\377\377\377\0\220\74\144'\
'\377\377\377\177\200\74\0\0\377\57\0' >"$scratch/endless.mid"
[ "$(wc -c <"$scratch/endless.mid")" -eq 44 ] || { echo "FAIL the endless fixture is not 44 bytes"; failed=1; }

printf 'not a midi file at all' >"$scratch/bad.mid"
expect 1 "not MIDI" -- "$render" "$scratch/bad.mid" "$scratch/bad.wav"
refused_cleanly "not MIDI" "$scratch/bad.wav"
expect 1 "missing input" -- "$render" "$scratch/none.mid" "$scratch/none.wav"
[ ! -e "$scratch/none.wav" ] || { echo "FAIL missing input: output file written"; failed=1; }
expect 2 "no arguments" -- "$render"
expect 2 "unknown option" -- "$render" --loud "$scratch/bad.mid" "$scratch/x.wav"
expect 2 "bad rate" -- "$render" --rate fast "$scratch/bad.mid" "$scratch/x.wav"
expect 2 "unknown guide" -- "$render" --guide loud "$scratch/ten.mid" "$scratch/x.wav"
expect 0 "guide off" -- "$render" --rate 8000 --guide off "$scratch/ten.mid" "$scratch/x.wav"
rm -f "$scratch/x.wav"
for key in 13 -13 1.5 up ""; do
    expect 2 "bad --key '$key'" -- "$render" --key "$key" "$scratch/ten.mid" "$scratch/x.wav"
done
for tempo in 45 155 87 0 fast; do
    expect 2 "bad --tempo $tempo" -- "$render" --tempo $tempo "$scratch/ten.mid" "$scratch/x.wav"
done
for limit in 0 -1 fast inf nan; do
    expect 2 "bad --max-seconds $limit" -- "$render" --max-seconds $limit "$scratch/ten.mid" "$scratch/x.wav"
done
expect 1 "missing SoundFont" -- "$render" --soundfont "$scratch/none.sf2" \
    "$scratch/ten.mid" "$scratch/x.wav"

# Songs too long are refused before anything is written: over the limit, or over what a WAV
# file holds when the limit is raised.
expect 1 "endless song" -- "$render" "$scratch/endless.mid" "$scratch/endless.wav"
refused_cleanly "endless song" "$scratch/endless.wav" "--max-seconds"
expect 1 "endless song, no limit" -- "$render" --max-seconds 1e12 "$scratch/endless.mid" "$scratch/endless.wav"
refused_cleanly "endless song, no limit" "$scratch/endless.wav" "WAV"
expect 1 "song over the limit" -- "$render" --max-seconds 9.5 "$scratch/ten.mid" "$scratch/ten.wav"
refused_cleanly "song over the limit" "$scratch/ten.wav" "--max-seconds"
# The limit holds for the song at the tempo it is played at.
expect 1 "song over the limit when slowed" -- "$render" --tempo 90 --max-seconds 10.5 "$scratch/ten.mid" "$scratch/ten.wav"
refused_cleanly "song over the limit when slowed" "$scratch/ten.wav" "--max-seconds"
expect 0 "song within the limit" -- "$render" --rate 8000 --max-seconds 10.5 "$scratch/ten.mid" "$scratch/ten.wav"
[ -s "$scratch/ten.wav" ] || { echo "FAIL song within the limit: no output file"; failed=1; }
rm -f "$scratch/ten.wav"

# A write that fails (here the file size limit, 20 KB against the 4 GB of a note of 130000
# seconds) stops the render at once with exit 1 and leaves no partial file; rendering on to
# the end would take longer than the time allowed.
printf 'MThd\0\0\0\6\0\0\0\1\0\140MTrk\0\0\0\17\0\220\74\144\213\363\270\0\200\74\0\0\377\57\0' \
    >"$scratch/long.mid"
expect 1 "write error" -- bash -c 'ulimit -f 20; trap "" XFSZ; exec "$@"' _ \
    "$render" --rate 8000 --max-seconds 200000 "$scratch/long.mid" "$scratch/long.wav"
refused_cleanly "write error" "$scratch/long.wav"

# --score: a take of the ten-second note against a song without words has no melody to score;
# files that cannot be read and a bad correction are refused.
expect 0 "render for a take" -- "$render" --rate 8000 "$scratch/ten.mid" "$scratch/take.wav"
expect 0 "score without words" -- "$render" --score "$scratch/take.wav" "$scratch/ten.mid"
[ "$(cat "$scratch/out")" = "$(printf 'score\t-')" ] || { echo "FAIL score without words: $(cat "$scratch/out")"; failed=1; }
expect 1 "score of a missing take" -- "$render" --score "$scratch/none.wav" "$scratch/ten.mid"
refused_cleanly "score of a missing take" "$scratch/none.wav"
expect 1 "score against no song" -- "$render" --score "$scratch/take.wav" "$scratch/bad.mid"
expect 2 "score without a song" -- "$render" --score "$scratch/take.wav"
expect 2 "bad correction" -- "$render" --score --correction soon "$scratch/take.wav" "$scratch/ten.mid"
# A take mixed with the song: a saved recording's own take, or another one; a format nobody
# writes, a recording the store lacks and a take that is not there are refused cleanly.
mkdir -p "$scratch/data/RecordData"
"$render" --rate 8000 "$scratch/ten.mid" "$scratch/data/RecordData/Record_20261231_101010.wav" \
    || { echo "FAIL no take to mix"; failed=1; }
printf '{"Items":[{"title":"Ten","filePathRecorder":"Record_20261231_101010.wav","volMidi":1,"volRecord":0.5,"correction":0.2,"dateTime":"2026/12/31 10:10:10"}]}' \
    >"$scratch/data/DataListRecorder.json"
expect 0 "saved recording" -- "$render" --rate 8000 --record 1 --data "$scratch/data" \
    "$scratch/ten.mid" "$scratch/take.flac"
[ -s "$scratch/take.flac" ] || { echo "FAIL saved recording: no output file"; failed=1; }
expect 1 "unknown format" -- "$render" --take "$scratch/data/RecordData/Record_20261231_101010.wav" \
    "$scratch/ten.mid" "$scratch/take.xyz"
refused_cleanly "unknown format" "$scratch/take.xyz" "format"
expect 1 "no such recording" -- "$render" --record 2 --data "$scratch/data" \
    "$scratch/ten.mid" "$scratch/two.flac"
refused_cleanly "no such recording" "$scratch/two.flac" "not 2"
expect 1 "no take" -- "$render" --take "$scratch/none.wav" "$scratch/ten.mid" "$scratch/none.flac"
refused_cleanly "no take" "$scratch/none.flac" "none.wav"
expect 2 "record 0" -- "$render" --record 0 "$scratch/ten.mid" "$scratch/zero.flac"

[ $failed -eq 0 ] && echo "karaoke-render refuses bad calls cleanly"
exit $failed
