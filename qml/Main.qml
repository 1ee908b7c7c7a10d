import QtQuick
import QtQuick.Window
import Karaoke.Sprites

// The app's window: a phone screen of 1080 x 1920 design units, scaled to fit the window and
// centred on the theme's background, which fills the window.
Window {
    id: window

    // Adverts as a phone's host shows them: full screen, pausing the app while they cover it.
    property bool phoneHost: false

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
    color: Style.backgroundBottom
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
            window.backPressed()
        }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Style.backgroundTop }
            GradientStop { position: 1; color: Style.backgroundBottom }
        }
    }

    // The palette: one invisible item per theme colour, named "Theme/" + the slot, which the
    // theme behaviours colour; each hands its colour to the style every screen reads.
    Repeater {
        model: Style.themeSlots
        Item {
            required property string modelData
            property color color: Style.palette[modelData]
            property string picture: ""
            property real fillAmount: 1
            objectName: "Theme/" + modelData
            visible: false
            onColorChanged: Style.setThemeColor(modelData, color)
        }
    }

    Item {
        id: screen
        objectName: "Screen"
        width: Style.designWidth
        height: Style.designHeight
        anchors.centerIn: parent
        scale: Math.min(window.width / width, window.height / height)
        clip: true

        // The active theme's moving background, behind every panel. It steps with the other
        // decorations, on their clock, while it moves.
        SpriteCanvas {
            id: background
            objectName: "Background"
            anchors.fill: parent
            onMovingChanged: Style.dancers += moving ? 1 : -1
            Connections {
                target: Style.decorationClock
                function onTriggered() { background.present() }
            }
        }
        SongListPanel {
            id: songList
            songTitle: rest.item ? rest.item.songTitle : ""
            songArtist: rest.item ? rest.item.songArtist : ""
        }
        Loader {
            id: rest
            anchors.fill: parent
            active: false
            sourceComponent: Item {
                readonly property string songTitle: player.songTitle
                readonly property string songArtist: player.songArtist
                readonly property bool tutorialShown: player.tutorialShown

                PlayerPanel { id: player }
                MenuPanel {}
                RecordListPanel {}
                // Over the player and over the recordings list, from either of which it opens.
                RecordStopPanel {}
                ThemePanel {}
                ConsentPanel {}
                RatePopup {}
                ExitPopup {}
            }
        }
        HostLayer {
            id: host
            phoneHost: window.phoneHost
            tutorialShown: songList.tutorialShown || (rest.item !== null && rest.item.tutorialShown)
        }
    }
    }
}
