#!/usr/bin/env bash
# A run of the app fails its test when the app's log shows that the screen design and the app
# disagree: the screen binding check's lines (those it writes for the mismatched screen of the
# platform tests), QML's errors about names that are not there, and Qt's failed calls by name.
# Other log lines leave the run alone. A stand-in for the app writes each line to its log.
set -euo pipefail
stand_in_dir="$(mktemp -d)"
trap 'rm -rf "$stand_in_dir"' EXIT
stand_in="$stand_in_dir/karaoke"
printf '#!/usr/bin/env bash\nprintf "%%s\\n" "$KARAOKE_STAND_IN_LOG" >&2\n' >"$stand_in"
chmod +x "$stand_in"

source "$(dirname "$0")/e2e.sh" "$stand_in" "$2"
trap 'cleanup; rm -rf "$stand_in_dir"' EXIT
echo "show ListSong" >"$work/script.txt"

mismatches=(
    'karaoke: screen element NoSignal: its item has no signal "clicked()"'
    'karaoke: screen element NoFunctions: its item has no functions "trigger", "setBool"'
    'karaoke: screen element Rows/row/Title: no item has this objectName'
    "qrc:/qt/qml/Karaoke/SongListPanel.qml:107: TypeError: Property 'fillRow' of object QmlListView(0x5581) is not a function"
    'qrc:/qt/qml/Karaoke/Panel.qml:31:9: ReferenceError: bools is not defined'
    'QMetaObject::invokeMethod: No such method QQuickItem_QML_42::trigger(QVariant)'
)
fine=(
    "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'"
    'karaoke: the SoundFont did not load'
)
for line in "${mismatches[@]}"; do
    if (KARAOKE_STAND_IN_LOG="$line" run_app "$work/script.txt") >"$work/run.log"; then
        echo "FAIL: a run whose log says \"$line\" passed"
        exit 1
    fi
    grep -q '^FAIL: the screen design and the app disagree' "$work/run.log" ||
        { cat "$work/run.log"; echo "FAIL: not failed for the mismatch"; exit 1; }
done
for line in "${fine[@]}"; do
    (KARAOKE_STAND_IN_LOG="$line" run_app "$work/script.txt") >"$work/run.log" ||
        { cat "$work/run.log"; echo "FAIL: a run whose log says \"$line\" failed"; exit 1; }
done
echo "OK"
