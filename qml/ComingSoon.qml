import QtQuick

// The header and the words of a panel whose features are on their way.
Column {
    property alias title: heading.text
    property alias closeName: close.objectName
    property alias message: words.text

    signal closeClicked()

    anchors.left: parent.left
    anchors.right: parent.right
    anchors.margins: Style.margin
    spacing: Style.margin

    Item {
        width: parent.width
        height: 200
        Text {
            id: heading
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            font.family: Style.font
            font.pixelSize: Style.display - 8
            font.bold: true
            color: Style.text
        }
        IconButton {
            id: close
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            picture: "icon_close"
            onClicked: closeClicked()
        }
    }
    Rectangle {
        width: parent.width
        height: words.implicitHeight + 2 * Style.margin
        radius: Style.radius
        color: Style.accentSoft
        border.color: Style.accent
        border.width: 2
        Text {
            id: words
            anchors.fill: parent
            anchors.margins: Style.margin
            wrapMode: Text.WordWrap
            font.family: Style.font
            font.pixelSize: Style.caption + 2
            lineHeight: 1.15
            color: Style.text
        }
    }
}
