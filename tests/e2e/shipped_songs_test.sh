#!/usr/bin/env bash
# The app starts on the songs it ships with: every catalogue song is listed, the first one
# first.
source "$(dirname "$0")/e2e.sh" "$1" "$2"
shipped="$3"
catalogue="$shipped/list_data"
[[ -f "$catalogue" ]] || catalogue="$shipped/list_data.txt"
[[ -f "$catalogue" ]] || fail "no shipped songs at $shipped"
# The app skips lines that are not four fields.
count="$(tail -n +2 "$catalogue" | awk -F, 'NF == 4 && $0 !~ /^[[:space:]]*$/' | wc -l)"
first="$(tail -n +2 "$catalogue" | awk -F, 'NF == 4 { print $1; exit }')"

cat >"$work/shipped.txt" <<SCRIPT
wait 1.6
show ListSong/Scroll
show ListSong/Scroll/row0/Title
shot $shots/shipped-list.png
SCRIPT
run_app "$work/shipped.txt"
expect_no_errors
expect $'^ListSong/Scroll\tshown\t'"$count"$'\t'
expect $'^ListSong/Scroll/row0/Title\t[a-z]+\t'"$(sed 's/[][\.*^$(){}?+|/]/\\&/g' <<<"$first")"$'\t'
echo "OK"
