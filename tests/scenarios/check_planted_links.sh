#!/usr/bin/env bash
# A data folder with links planted, pointing outside it, at the names that the app's temporary
# files had or might have: a take, its save and theme changes never write through them, and
# every file the app keeps there is a plain file of its own.
set -uo pipefail
driver=$1
songs=$2
scenarios=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

data=$scratch/data
outside=$scratch/outside
kept="RecordData/tempRecorderFile.wav DataListRecorder.json saveEX.json preferences.json"
mkdir -p "$data/RecordData" "$outside"
echo outside >"$scratch/original"
for name in $kept; do
  for suffix in .tmp .part; do
    target=$outside/$(basename "$name")$suffix
    cp "$scratch/original" "$target"
    ln -s "$target" "$data/$name$suffix"
  done
done

for script in take themes; do
  (cd "$scenarios" && "$driver" --resources "$songs" --data "$data" "$script.scenario") \
    >/dev/null 2>"$scratch/err" || fail "$script.scenario: $(cat "$scratch/err")"
done

for target in "$outside"/*; do
  cmp -s "$target" "$scratch/original" || fail "$(basename "$target") outside the data folder was written"
done
for name in $kept; do
  [ -f "$data/$name" ] && [ ! -L "$data/$name" ] || fail "$name is not a plain file of its own"
done
saved=$(find "$data/RecordData" -name 'Record_*.wav')
[ -n "$saved" ] || fail "no take was saved"
for take in $saved; do
  [ ! -L "$take" ] || fail "the saved take $(basename "$take") is a link"
done

[ "$failures" -eq 0 ] && echo "no write went through a planted link"
exit "$failures"
