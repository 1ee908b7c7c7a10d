#!/usr/bin/env bash
# karaoke-headless --data on a folder that cannot be created: one line naming the folder on
# standard error, status 1, and nothing played.
set -uo pipefail
driver=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

touch "$scratch/file"
for data in "$scratch/file" "$scratch/file/data"; do
  echo names | "$driver" --data "$data" >"$scratch/out" 2>"$scratch/err"
  status=$?
  [ "$status" -eq 1 ] || fail "--data $data gave status $status, not 1"
  grep -q "^karaoke-headless: cannot use the data folder $data: " "$scratch/err" ||
    fail "--data $data: no clear error: $(cat "$scratch/err")"
  [ "$(wc -l <"$scratch/err")" -eq 1 ] || fail "--data $data: more than one line on stderr"
  [ ! -s "$scratch/out" ] || fail "--data $data: played the scenario"
done

# A folder that does not exist yet is made.
echo names | "$driver" --data "$scratch/new/data" >/dev/null 2>"$scratch/err" ||
  fail "--data on a new folder: $(cat "$scratch/err")"
[ -d "$scratch/new/data" ] || fail "--data did not make the new folder"

[ "$failures" -eq 0 ] && echo "data folder checks passed"
exit "$failures"
