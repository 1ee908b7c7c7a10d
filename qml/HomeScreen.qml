import QtQuick
import Karaoke.Sprites

// The home screen: the theme's moving background, the song list on screen from the start, and
// the panels made once the song list is on screen.
Item {
    id: home

    anchors.fill: parent

    // A tutorial on screen, which an advert card must not hide.
    readonly property bool tutorialShown: songList.tutorialShown || (rest.item !== null && rest.item.tutorialShown)

    // Makes the panels that are not on screen at start, once the song list is.
    function loadRest() {
        rest.active = true
    }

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
}
