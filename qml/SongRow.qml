import QtQuick

// One row of the song list: the catalogue number, title and artist (with the song's tuning
// when the singer changed it), and Play or, on the row of the song that plays, Stop with the
// playing animation.
Item {
    id: row

    required property int index
    readonly property bool playing: animPlaying.flag("Play")

    // A reused row starts from the designed look before it is filled.
    function resetLook() {
        animPlaying.resetAnimation()
        play.visible = true
        stop.visible = false
    }

    Rectangle {
        id: card
        anchors.fill: parent
        anchors.leftMargin: Style.margin - 8
        anchors.rightMargin: Style.margin - 8
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        radius: Style.radius
        color: row.playing ? Style.surfaceActive : Style.surface
        border.color: row.playing ? Style.accent : "transparent"
        border.width: 3
        Behavior on color { ColorAnimation { duration: Style.quick } }

        Rectangle {
            id: badge
            anchors.left: parent.left
            anchors.leftMargin: 32
            anchors.verticalCenter: parent.verticalCenter
            width: 112
            height: 112
            radius: 56
            color: row.playing ? Style.accent : Style.textWash(0.13)

            Text {
                objectName: "Number"
                anchors.centerIn: parent
                width: parent.width - 12
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 22
                font.family: Style.font
                font.pixelSize: 40
                font.bold: true
                color: Style.text
            }
        }

        Column {
            anchors.left: badge.right
            anchors.leftMargin: 32
            anchors.right: controls.left
            anchors.rightMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            Text {
                objectName: "Title"
                width: parent.width
                elide: Text.ElideRight
                font.family: Style.font
                font.pixelSize: Style.body
                font.bold: true
                color: Style.text
            }
            Text {
                objectName: "Artist"
                width: parent.width
                elide: Text.ElideRight
                font.family: Style.font
                font.pixelSize: Style.small + 4
                color: Style.textSecondary
            }
            // The song's length, from the loader, and how the singer has it played when that is
            // not as written.
            Row {
                width: parent.width
                spacing: 16
                Text {
                    id: length
                    objectName: "Length"
                    font.family: Style.font
                    font.pixelSize: Style.small
                    color: Style.textSecondary
                }
                Text {
                    objectName: "Tuning"
                    width: Math.max(0, parent.width - length.width - parent.spacing)
                    visible: text !== ""
                    elide: Text.ElideRight
                    font.family: Style.font
                    font.pixelSize: Style.small
                    font.bold: true
                    color: Style.readableOn(Style.accentBright, card.color)
                }
            }
        }

        Row {
            id: controls
            anchors.right: parent.right
            anchors.rightMargin: 32
            anchors.verticalCenter: parent.verticalCenter
            spacing: 28

            Equalizer {
                id: animPlaying
                objectName: "animPlaying"
                anchors.verticalCenter: parent.verticalCenter
                width: 72
                height: 56
                bars: 4
                visible: row.playing
            }
            IconButton {
                id: play
                objectName: "Play"
                picture: "icon_play"
                diameter: 128
                normalColor: Style.accent
                pressedColor: Qt.darker(Style.accent, 1.3)
            }
            IconButton {
                id: stop
                objectName: "Stop"
                picture: "icon_stop"
                diameter: 128
                visible: false
                normalColor: Style.record
                pressedColor: Qt.darker(Style.record, 1.3)
            }
        }
    }
}
