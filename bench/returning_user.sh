# Shared by the CPU benchmarks: the data folder of a returning user, so that their runs measure
# the screens such a user meets rather than the consent panel, the tutorials or the house
# interstitial of an even launch.
#
#   source bench/returning_user.sh
#   make_returning_user KARAOKE     makes "$work/returning" (run once; stops on a failed step)
#   returning_user_data             "$work/data" afresh from it, before each run of the app

# The consent accepted and both tutorials closed, on the first launch, each step once its popup
# is on screen (a busy machine brings them later); then a second launch, so
# that every run from a copy is the third, an odd one, which opens on no house interstitial.
make_returning_user() {
    local karaoke="$1"
    cat >"$work/returning.txt" <<SCRIPT
until Consent/Accept shown
press Consent/Accept
until ListSong/SceneTutorrial/Pop1/Next shown
press ListSong/SceneTutorrial/Pop1/Next
until ListSong/SceneTutorrial/Pop2/Close shown
press ListSong/SceneTutorrial/Pop2/Close
until ListSong/SceneTutorrial hidden
press ListSong/Scroll/row0/Play
until Player/SceneTutorrialPlayer/Pop1/Next shown
press Player/SceneTutorrialPlayer/Pop1/Next
until Player/SceneTutorrialPlayer/Pop2/Close shown
press Player/SceneTutorrialPlayer/Pop2/Close
until Player/SceneTutorrialPlayer hidden
SCRIPT
    rm -rf "$work/data"
    # A step that did not take would leave the runs measuring another screen than they say.
    if QT_QPA_PLATFORM=offscreen "$karaoke" --data "$work/data" --script "$work/returning.txt" \
        2>/dev/null | grep '^error:' >&2; then
        exit 1
    fi
    printf 'wait 0.1\n' >"$work/launch.txt"
    QT_QPA_PLATFORM=offscreen "$karaoke" --data "$work/data" --script "$work/launch.txt" \
        >/dev/null 2>&1
    rm -rf "$work/returning" && mv "$work/data" "$work/returning"
}

returning_user_data() {
    rm -rf "$work/data" && cp -r "$work/returning" "$work/data"
}
