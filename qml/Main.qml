import QtQuick
import QtQuick.Window

// The app's window: a phone screen of 1080 x 1920 design units, scaled to fit the window and
// letterboxed.
Window {
    id: window

    // Raised by the back key when nothing on top of the app took it.
    signal backPressed()

    // Makes the panels that are not on screen at start, once the song list is.
    function loadRest() {
        rest.active = true
        host.loadDialogs()
    }

    width: 540
    height: 960
    minimumWidth: 270
    minimumHeight: 480
    color: Style.letterbox
    title: qsTr("Karaoke")

    // The back key reaches this scope from whichever item has the focus, unless that item
    // takes the key itself.
    onActiveFocusItemChanged: if (!activeFocusItem) keys.forceActiveFocus()

    FocusScope {
        id: keys
        anchors.fill: parent
        focus: true
        Keys.onEscapePressed: back()
        Keys.onBackPressed: back()

        function back() {
            if (host.closeTopmost())
                return
            if (rest.item && rest.item.closeRecordings())
                return
            window.backPressed()
        }

    Item {
        id: screen
        objectName: "Screen"
        width: Style.designWidth
        height: Style.designHeight
        anchors.centerIn: parent
        scale: Math.min(window.width / width, window.height / height)
        clip: true

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: Style.backgroundTop }
                GradientStop { position: 1; color: Style.backgroundBottom }
            }
        }

        SongListPanel {}
        Loader {
            id: rest
            anchors.fill: parent
            active: false
            sourceComponent: Item {
                // The recordings placeholder sits over the menu; the back key closes it first.
                function closeRecordings() {
                    if (!recordings.visible)
                        return false
                    recordings.trigger("FadeOut")
                    return true
                }

                PlayerPanel {}
                MenuPanel {
                    onRecordingsAsked: recordings.trigger("FadeIn")
                }
                RecordingsPanel { id: recordings }
                ThemePanel {}
            }
        }
        HostLayer { id: host }
    }
    }
}
