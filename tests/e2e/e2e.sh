# Shared by the end-to-end tests: the real app with sound through PulseAudio (a null sink when
# no server answers), on a fresh installation. The window is offscreen, or on an X display of
# its own (Xvfb with Qt's default render loop, as a desktop user gets it: there the app draws
# with Qt Quick's software renderer, as Xvfb's OpenGL is a software rasterizer) when
# KARAOKE_E2E_DISPLAY=xvfb, or with KARAOKE_E2E_DISPLAY=xvfb-opengl on Xvfb through OpenGL, the
# path a real GPU takes.
#
#   source e2e.sh KARAOKE SHOTS_DIR
#
# Gives: $work (a folder removed at exit), $work/data (the data folder, where the privacy
# consent starts accepted), $songs (a test catalogue made by make_songs.py),
# $song_list_tutorial_done (scenario lines that close the first-run tutorial),
# run_app SCRIPT_FILE [ARGS...] (output in $out, exit status in $status), expect REGEX,
# expect_not REGEX, expect_no_errors, fail MESSAGE. A run fails whose log shows that the screen
# design and the app disagree.
set -euo pipefail

karaoke="$1"
shots="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mkdir -p "$shots"

work="$(mktemp -d)"
xvfb=""
cleanup() {
    [[ -z "$xvfb" ]] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb() {
    local started
    started="$("$here/../../scripts/start-xvfb.sh" "$work/xvfb.log")" ||
        { cat "$work/xvfb.log"; echo "FAIL: Xvfb did not start"; exit 1; }
    read -r DISPLAY xvfb <<<"$started"
    export DISPLAY
    unset QT_QPA_PLATFORM QSG_RENDER_LOOP
}

case "${KARAOKE_E2E_DISPLAY:-offscreen}" in
    offscreen) export QT_QPA_PLATFORM=offscreen ;;
    xvfb)
        start_xvfb
        shots="$shots/xvfb"
        mkdir -p "$shots"
        ;;
    xvfb-opengl)
        start_xvfb
        export QSG_RHI_BACKEND=opengl
        shots="$shots/xvfb-opengl"
        mkdir -p "$shots"
        ;;
    *) echo "FAIL: unknown KARAOKE_E2E_DISPLAY ${KARAOKE_E2E_DISPLAY}"; exit 1 ;;
esac
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/share"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
PULSE_SERVER="$("$here/../../scripts/start-pulseaudio.sh")"
export PULSE_SERVER

songs="$work/songs"
python3 "$here/make_songs.py" "$songs"

out=""
status=0

# The data folder starts with the privacy consent accepted and the host's rating dialog just
# shown, so that neither covers the song list; a test of the panel itself removes the settings
# first, and returning_user_data makes such a folder afresh.
returning_user_data() {
    rm -rf "$work/data" && mkdir -p "$work/data"
    printf '{\n  "PPPanel": 1\n}\n' >"$work/data/preferences.json"
    date +%s >"$work/data/host-rating-shown.txt"
}
returning_user_data

# Scenario lines that close the song list's first-run tutorial and wait for the list.
song_list_tutorial_done="wait 1.6
press ListSong/SceneTutorrial/Pop1/Next
wait 0.4
press ListSong/SceneTutorrial/Pop2/Close
until ListSong/SceneTutorrial hidden
wait 1"

fail() {
    echo "FAIL: $*"
    echo "--- what the app showed:"
    echo "$out"
    exit 1
}
# A check that stops the test by itself (a search that finds nothing) says so too.
trap 'fail "the check at line $LINENO of $(basename "$0") stopped"' ERR

# Log lines that say the screen design and the app disagree: the screen binding check's (an
# item, property, signal or function the app uses that the design lacks), QML's own errors (a
# name the design uses that is not there) and Qt's failed calls and connections by name.
screen_mismatch='(^|: )screen element [^ ]+: |\.qml:[0-9]+(:[0-9]+)?: |QMetaObject::invokeMethod: No such method|QObject::connect: No such (signal|slot)'

run_app() {
    local script="$1"
    shift
    status=0
    out="$(timeout 540 "$karaoke" --data "$work/data" --script "$script" "$@" 2>"$work/stderr")" || status=$?
    if [[ -s "$work/stderr" ]]; then
        echo "--- the app's log:"
        cat "$work/stderr"
    fi
    [[ $status -eq 0 ]] || fail "the app ended with status $status"
    if grep -Eq -- "$screen_mismatch" "$work/stderr"; then
        fail "the screen design and the app disagree: $(grep -E -- "$screen_mismatch" "$work/stderr" | head -1)"
    fi
}

expect() {
    grep -Eq -- "$1" <<<"$out" || fail "nothing shows $1"
}

expect_not() {
    if grep -Eq -- "$1" <<<"$out"; then fail "it shows $1"; fi
}

expect_no_errors() {
    expect_not '^error: '
}
