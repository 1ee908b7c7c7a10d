import QtQuick

// One hint of a tutorial: a ring around the spot it explains and a card with its words.
Item {
    id: hint

    property alias text: words.text
    property point spot
    property alias buttonName: button.objectName
    property alias buttonText: button.text

    anchors.fill: parent
    scale: 0
    visible: scale > 0.05

    Rectangle {
        x: hint.spot.x - width / 2
        y: hint.spot.y - height / 2
        width: 200
        height: 200
        radius: 100
        color: Qt.rgba(Style.accentBright.r, Style.accentBright.g, Style.accentBright.b, 0.1)
        border.color: Style.accentBright
        border.width: 6

        SequentialAnimation on scale {
            running: hint.visible
            loops: Animation.Infinite
            NumberAnimation { from: 0.92; to: 1.08; duration: 700; easing.type: Easing.InOutSine }
            NumberAnimation { from: 1.08; to: 0.92; duration: 700; easing.type: Easing.InOutSine }
        }
    }

    Rectangle {
        id: card
        anchors.horizontalCenter: parent.horizontalCenter
        y: hint.spot.y < hint.height / 2 ? hint.spot.y + 180 : hint.spot.y - 180 - height
        width: parent.width - 2 * Style.margin
        height: column.implicitHeight + 2 * Style.margin
        radius: Style.radius
        color: Style.surfaceRaised
        border.color: Style.divider
        border.width: 2

        Column {
            id: column
            anchors.fill: parent
            anchors.margins: Style.margin
            spacing: Style.margin

            Text {
                id: words
                objectName: hint.objectName + "/Text"
                width: parent.width
                wrapMode: Text.WordWrap
                font.family: Style.font
                font.pixelSize: Style.body
                lineHeight: 1.15
                color: Style.text
            }
            TextButton {
                id: button
                anchors.right: parent.right
            }
        }
    }
}
