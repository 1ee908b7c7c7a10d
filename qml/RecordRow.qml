import QtQuick

// One row of the recordings list: the take's number, song title and artist and when it was
// recorded; Play or, while the take plays, Stop with the playing animation; its settings and
// its deletion, which asks on the row before it deletes.
Item {
    id: row

    required property int index
    readonly property bool playing: animPlaying.flag("Play")

    // A reused row starts from the designed look before it is filled.
    function resetLook() {
        animPlaying.resetAnimation()
        play.visible = true
        stop.visible = false
        deletePanel.visible = false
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

        // The take's number, or the dancing bars while it plays.
        Rectangle {
            id: badge
            anchors.left: parent.left
            anchors.leftMargin: 28
            anchors.verticalCenter: parent.verticalCenter
            width: 100
            height: 100
            radius: 50
            color: row.playing ? Style.accent : Style.textWash(0.13)

            Text {
                objectName: "Number"
                anchors.centerIn: parent
                width: parent.width - 12
                visible: !row.playing
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 20
                font.family: Style.font
                font.pixelSize: 38
                font.bold: true
                color: Style.text
            }
            Equalizer {
                id: animPlaying
                objectName: "animPlaying"
                anchors.centerIn: parent
                width: 52
                height: 44
                bars: 4
                color: Style.text
                visible: row.playing
            }
        }

        Column {
            anchors.left: badge.right
            anchors.leftMargin: 28
            anchors.right: controls.left
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            Text {
                objectName: "Title"
                width: parent.width
                elide: Text.ElideRight
                font.family: Style.font
                font.pixelSize: Style.body - 2
                font.bold: true
                color: Style.text
            }
            Text {
                objectName: "Artist"
                width: parent.width
                elide: Text.ElideRight
                font.family: Style.font
                font.pixelSize: Style.small + 2
                color: Style.textSecondary
            }
            // The date, and the take's score beside it once it was scored.
            Row {
                width: parent.width
                spacing: 16
                Text {
                    objectName: "Date"
                    width: Math.min(implicitWidth, parent.width - score.implicitWidth - parent.spacing)
                    elide: Text.ElideRight
                    font.family: Style.font
                    font.pixelSize: Style.small - 4
                    color: row.playing ? Style.accentBright : Style.textMuted
                }
                Text {
                    id: score
                    objectName: "Score"
                    font.family: Style.font
                    font.pixelSize: Style.small - 4
                    font.bold: true
                    color: Style.accentBright
                }
            }
        }

        Row {
            id: controls
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 14

            IconButton {
                id: play
                objectName: "Play"
                anchors.verticalCenter: parent.verticalCenter
                picture: "icon_play"
                diameter: 120
                normalColor: Style.accent
                pressedColor: Qt.darker(Style.accent, 1.3)
            }
            IconButton {
                id: stop
                objectName: "Stop"
                anchors.verticalCenter: parent.verticalCenter
                picture: "icon_stop"
                diameter: 120
                visible: false
                normalColor: Style.record
                pressedColor: Qt.darker(Style.record, 1.3)
            }
            IconButton {
                objectName: "Setting"
                anchors.verticalCenter: parent.verticalCenter
                diameter: 96
                TuneIcon {
                    anchors.centerIn: parent
                    width: 48
                    height: 48
                    color: parent.color
                }
            }
            IconButton {
                objectName: "Export"
                anchors.verticalCenter: parent.verticalCenter
                diameter: 96
                ExportIcon {
                    anchors.centerIn: parent
                    width: 48
                    height: 48
                    color: parent.color
                }
            }
            IconButton {
                objectName: "Delete"
                anchors.verticalCenter: parent.verticalCenter
                diameter: 96
                TrashIcon {
                    anchors.centerIn: parent
                    width: 48
                    height: 48
                    color: parent.color
                }
            }
        }

        // The question before a take is deleted, over the whole row.
        Rectangle {
            id: deletePanel
            objectName: "delete_panel"
            anchors.fill: parent
            visible: false
            radius: card.radius
            color: "#3A1E25"
            border.color: Style.record
            border.width: 3

            // Taps beside the buttons stay on the question.
            MouseArea { anchors.fill: parent }

            TrashIcon {
                id: bin
                anchors.left: parent.left
                anchors.leftMargin: 40
                anchors.verticalCenter: parent.verticalCenter
                width: 64
                height: 64
                color: Style.record
            }
            Text {
                anchors.left: bin.right
                anchors.leftMargin: 24
                anchors.right: answers.left
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Delete this recording?")
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: Style.font
                font.pixelSize: Style.caption + 2
                font.bold: true
                color: Style.text
            }
            Row {
                id: answers
                anchors.right: parent.right
                anchors.rightMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                spacing: 16

                TextButton {
                    objectName: "delete_panel/Cancel"
                    width: 220
                    text: qsTr("Cancel")
                    normalColor: Style.surfacePressed
                }
                TextButton {
                    objectName: "delete_panel/Yes"
                    width: 220
                    text: qsTr("Delete")
                    normalColor: Style.recordDeep
                }
            }
        }
    }
}
