#!/usr/bin/env bash
# karaoke-tool's command line: wrong calls and missing folders end with status 2 and the usage
# on standard error; jobs print their log lines on standard output; --credits replaces the
# built-in credit phrases; a job that cannot write its results ends with status 1.
set -uo pipefail
tool=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

expect_usage() {  # ARGS...: status 2, usage on stderr, nothing on stdout
  "$tool" "$@" >"$scratch/out" 2>"$scratch/err"
  local status=$?
  [ "$status" -eq 2 ] || fail "karaoke-tool $* gave status $status, not 2"
  grep -q '^usage: karaoke-tool' "$scratch/err" || fail "karaoke-tool $*: no usage on stderr"
  [ ! -s "$scratch/out" ] || fail "karaoke-tool $*: wrote to stdout"
}

mkdir -p "$scratch/songs"
printf 'whole\tHello there\n' >"$scratch/good.credits"
printf 'whole Hello there\n' >"$scratch/bad.credits"

expect_usage
expect_usage extract
expect_usage "$scratch/songs"
expect_usage sing "$scratch/songs"
expect_usage extract "$scratch/missing"
expect_usage extract "$scratch/good.credits"
expect_usage --verbose extract "$scratch/songs"
expect_usage --credits
expect_usage --credits "$scratch/missing.credits" filter "$scratch/songs"
expect_usage --credits "$scratch/bad.credits" filter "$scratch/songs"
grep -q 'line 1' "$scratch/err" || fail "malformed credits file: the line is not named"

"$tool" --help >"$scratch/out" 2>&1 && grep -q 'extract-quiet' "$scratch/out" || fail "--help"

# A MIDI file with no words: "Finish" once, an empty lyric file, folder given without a slash.
printf 'MThd\0\0\0\6\0\0\0\1\1\340MTrk\0\0\0\4\0\377\57\0' >"$scratch/songs/tiny.mid"
out=$("$tool" extract "$scratch/songs") || fail "extract gave status $?"
[ "$out" = "Finish" ] || fail "extract printed '$out'"
[ -f "$scratch/songs/hasil/tiny.txt" ] && [ ! -s "$scratch/songs/hasil/tiny.txt" ] || fail "extract output"
out=$("$tool" extract-quiet "$scratch/songs/") || fail "extract-quiet gave status $?"
[ -z "$out" ] || fail "extract-quiet printed '$out'"

# The filter with the built-in phrases and with a credits file of its own.
mkdir -p "$scratch/lyrics"
printf '11500 Hello there\n11600 Created by\n11700 la\n' >"$scratch/lyrics/song.txt"
out=$("$tool" filter "$scratch/lyrics") || fail "filter gave status $?"
[ "$(tail -n1 <<<"$out")" = "Done" ] || fail "filter printed '$out'"
[ "$(cat "$scratch/lyrics/hasil/song.txt")" = $'11500 Hello there\n11700 la' ] || fail "built-in credits"
"$tool" --credits "$scratch/good.credits" filter "$scratch/lyrics" >/dev/null || fail "filter with credits"
[ "$(cat "$scratch/lyrics/hasil/song.txt")" = $'11600 Created by\n11700 la' ] || fail "--credits did not replace the built-in phrases"

# Several jobs in one call, and a job that cannot write.
"$tool" encrypt list extract "$scratch/songs" >/dev/null || fail "three jobs gave status $?"
[ -f "$scratch/songs/hasilencrypt/tiny.mid" ] || fail "encrypt output"
[ -f "$scratch/songs/hasil/ListData.txt" ] || fail "list output"
rm -rf "$scratch/songs/hasilencrypt" && touch "$scratch/songs/hasilencrypt"
"$tool" encrypt "$scratch/songs" >/dev/null 2>"$scratch/err"
status=$?
[ "$status" -eq 1 ] || fail "a failed write gave status $status, not 1"
grep -q 'error' "$scratch/err" || fail "a failed write was not reported"

if [ "$failures" -eq 0 ]; then echo "karaoke-tool command line: all checks passed"; fi
exit $((failures > 0))
