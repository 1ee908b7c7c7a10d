import QtQuick

// A round touch button with an icon. "picture" names the icon and "color" tints it; the
// background follows the state tints.
Tappable {
    id: button

    property string picture: ""
    property color color: Style.text
    property real fillAmount: 1
    property real diameter: Style.touch
    property color normalColor: Style.surfaceRaised
    property color highlightedColor: Qt.lighter(normalColor, 1.15)
    property color pressedColor: Style.surfacePressed
    property color disabledColor: Qt.rgba(normalColor.r, normalColor.g, normalColor.b, 0.4)
    property real iconScale: 0.5

    implicitWidth: diameter
    implicitHeight: diameter
    width: implicitWidth
    height: implicitHeight

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        scale: button.pressed ? 0.94 : 1
        Behavior on scale { NumberAnimation { duration: 90 } }
        color: !button.enabled ? button.disabledColor
             : button.pressed ? button.pressedColor
             : button.hovered ? button.highlightedColor : button.normalColor
        Behavior on color { ColorAnimation { duration: 90 } }
    }

    Icon {
        anchors.centerIn: parent
        width: button.width * button.iconScale
        height: width
        name: button.picture
        color: button.color
        opacity: button.enabled ? 1 : 0.5
    }
}
