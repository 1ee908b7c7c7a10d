import QtQuick

// A horizontal slider from 0 to 1 with a round handle; dragging or tapping moves it.
Item {
    id: slider

    property real value: 1
    readonly property real handleSize: 64
    readonly property real span: width - handleSize

    implicitHeight: Style.touch

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        x: slider.handleSize / 2
        width: slider.span
        height: 16
        radius: 8
        color: Style.surfaceRaised
        Rectangle {
            width: slider.value * parent.width
            height: parent.height
            radius: 8
            color: Style.accentBright
        }
    }

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        x: slider.value * slider.span
        width: slider.handleSize
        height: slider.handleSize
        radius: width / 2
        color: drag.pressed ? Style.accentBright : Style.text
        border.color: Style.accent
        border.width: 4
    }

    MouseArea {
        id: drag
        anchors.fill: parent
        preventStealing: true
        function follow(x) {
            slider.value = Math.max(0, Math.min(1, (x - slider.handleSize / 2) / slider.span))
        }
        onPressed: mouse => follow(mouse.x)
        onPositionChanged: mouse => follow(mouse.x)
    }
}
