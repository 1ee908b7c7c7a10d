#!/usr/bin/env bash
# A song catalogue that cannot be loaded is said on the song list, in the theme's text colour,
# where the rows would be.
source "$(dirname "$0")/e2e.sh" "$@"

no_catalogue="$work/no-catalogue"
cp -r "$songs" "$no_catalogue"
rm "$no_catalogue/list_data.txt"

cat >"$work/message.txt" <<SCRIPT
$song_list_tutorial_done
show ListSong/CatalogueMessage
show ListSong/Scroll
show Player/Title
shot $shots/catalogue-message.png
SCRIPT
run_app "$work/message.txt" --resources "$no_catalogue"

expect_no_errors
expect $'^ListSong/CatalogueMessage\tshown\tThe song catalogue is missing or could not be read, so there are no songs\\.\t'
expect $'^ListSong/Scroll\tshown\t0\t'
message_colour="$(grep -P '^ListSong/CatalogueMessage\t' <<<"$out" | cut -f4)"
text_colour="$(grep -P '^Player/Title\t' <<<"$out" | cut -f4)"
[[ -n "$message_colour" && "$message_colour" == "$text_colour" ]] ||
    fail "the message is in $message_colour, not in the theme's text colour $text_colour"

# With its catalogue the list says nothing of the kind.
cat >"$work/songs.txt" <<SCRIPT
wait 1
show ListSong/CatalogueMessage
show ListSong/Scroll
SCRIPT
run_app "$work/songs.txt" --resources "$songs"
expect_no_errors
expect $'^ListSong/CatalogueMessage\thidden\t'
expect $'^ListSong/Scroll\tshown\t4\t'
echo "OK"
