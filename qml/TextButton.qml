import QtQuick

// A pill-shaped touch button with a label.
Tappable {
    id: button

    property alias text: label.text
    property string picture: ""
    property color color: Style.text
    property real fillAmount: 1
    property color normalColor: Style.accent
    property color highlightedColor: Qt.lighter(normalColor, 1.12)
    property color pressedColor: Qt.darker(normalColor, 1.25)
    property color disabledColor: Qt.rgba(normalColor.r, normalColor.g, normalColor.b, 0.4)

    implicitWidth: Math.max(280, label.implicitWidth + 2 * Style.margin)
    implicitHeight: Style.touch - 8
    width: implicitWidth
    height: implicitHeight

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: !button.enabled ? button.disabledColor
             : button.pressed ? button.pressedColor
             : button.hovered ? button.highlightedColor : button.normalColor
        Behavior on color { ColorAnimation { duration: 90 } }
    }

    Text {
        id: label
        anchors.centerIn: parent
        color: button.color
        font.family: Style.font
        font.pixelSize: Style.caption + 4
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
