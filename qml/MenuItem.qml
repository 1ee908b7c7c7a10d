import QtQuick

// One line of the menu: an icon, a label and an optional note on the right.
Tappable {
    id: item

    property string text
    property string picture: ""
    property color color: Style.text
    property real fillAmount: 1
    property string note: ""
    // The state tints; the row shows a wash of the tint of its state.
    property color normalColor: "transparent"
    property color highlightedColor: Style.surfaceRaised
    property color pressedColor: Style.surfacePressed
    property color disabledColor: "transparent"
    readonly property color tint: !enabled ? disabledColor
                                : pressed ? pressedColor
                                : hovered ? highlightedColor : normalColor

    width: parent ? parent.width : 0
    height: 168

    Rectangle {
        anchors.fill: parent
        radius: Style.radius - 8
        color: Qt.rgba(item.tint.r, item.tint.g, item.tint.b, item.tint.a * 0.2)
    }

    Item {
        anchors.fill: parent
        Rectangle {
            id: iconBack
            anchors.left: parent.left
            anchors.leftMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            width: 104
            height: 104
            radius: 52
            color: Style.accentSoft
            Icon {
                anchors.centerIn: parent
                width: 60
                height: 60
                name: item.picture
                color: item.color
            }
        }
        Text {
            objectName: item.objectName + "/Text"
            anchors.left: iconBack.right
            anchors.leftMargin: 36
            anchors.verticalCenter: parent.verticalCenter
            text: item.text
            font.family: Style.font
            font.pixelSize: Style.body
            color: Style.text
        }
        Rectangle {
            visible: item.note !== ""
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            width: noteText.implicitWidth + 48
            height: 64
            radius: 32
            color: Style.textWash(0.15)
            Text {
                id: noteText
                anchors.centerIn: parent
                text: item.note
                font.family: Style.font
                font.pixelSize: Style.small - 4
                font.bold: true
                color: Style.textSecondary
            }
        }
    }
}
