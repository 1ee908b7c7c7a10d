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
    // Wider than a phone, the song list and the player side by side, docked: both stay on
    // screen whatever their triggers say. The list takes its share of the width.
    readonly property bool sideBySide: width > Style.designWidth
    readonly property real listWidth: sideBySide
        ? Math.max(Style.listNarrowest, Math.min(Style.listWidest, Math.round(width * Style.listShare)))
        : width

    // The set-up notice's room while it is shown, and where it goes: in the song list's strip
    // for it, or over the player's disc while the player is in front on a phone.
    property real noticeRoom: 0
    readonly property bool noticeOnPlayer: !sideBySide && rest.item !== null && rest.item.playerInFront
    readonly property real noticeTop: noticeOnPlayer ? rest.item.playerNoticeTop : songList.y + songList.noticeTop

    SongListPanel {
        id: songList
        width: home.listWidth
        noticeRoom: home.noticeOnPlayer ? 0 : home.noticeRoom
        docked: home.sideBySide
        behindPlayer: home.sideBySide && rest.item !== null && rest.item.playerInFront
        onFrontAsked: rest.item.leavePlayer()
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
            readonly property real playerNoticeTop: player.y + player.noticeTop

            // Whether the behaviour has the player in front, as the panels' triggers tell it:
            // the words follow the song only then.
            property bool playerInFront: false
            Connections {
                target: player
                function onTriggered(name) { playerInFront = name === "In" || name === "Up" }
            }
            Connections {
                target: songList
                function onTriggered(name) { if (name === "In" || name === "Up") playerInFront = false }
            }
            function leavePlayer() {
                player.leave()
            }

            Item {
                x: home.sideBySide ? home.listWidth : 0
                width: home.width - x
                height: parent.height
                PlayerPanel {
                    id: player
                    width: parent.width
                    docked: home.sideBySide
                    // Beside the list and not in front: a tap brings it in front, as the
                    // now-playing bar does.
                    resting: home.sideBySide && !playerInFront
                    onFollowAsked: songList.openPlayer()
                }
            }

            // The panels that open over the app keep a phone's width, in the middle; beside
            // them the screen is dimmed as they dim what is under them, and takes no tap.
            Repeater {
                model: home.sideBySide ? [0, overlays.x + overlays.width] : []
                Rectangle {
                    required property real modelData
                    x: modelData
                    width: overlays.x
                    height: parent.height
                    color: Style.scrim
                    opacity: overlays.shown
                    visible: opacity > 0
                    MouseArea { anchors.fill: parent }
                }
            }
            Item {
                id: overlays
                // How much of the strongest of them is on screen, 0 to 1.
                readonly property real shown: {
                    let most = 0
                    for (let i = 0; i < children.length; ++i) {
                        if (children[i].visible)
                            most = Math.max(most, children[i].opacity)
                    }
                    return most
                }
                x: (parent.width - width) / 2
                width: Style.designWidth
                height: parent.height

                MenuPanel {}
                RecordListPanel {}
                // Over the player and over the recordings list, from either of which it opens.
                RecordStopPanel {}
                ExportCard {}
                ExportDialog {}
                SongFolderDialog {}
                ThemePanel {}
                ConsentPanel {}
                RatePopup {}
                ExitPopup {}
            }
        }
    }
}
