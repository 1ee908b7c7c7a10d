import QtQuick

// A horizontal slider with a round handle; dragging or tapping moves it. Its value runs from
// "from" to "to" (0 to 1 unless set), and the bar is filled from "origin" to the handle.
Item {
    id: slider

    property real value: 1
    property real from: 0
    property real to: 1
    property real origin: from
    // Dragged values snap to this step; 0 for none.
    property real stepSize: 0
    property color trackColor: Style.surfaceRaised
    readonly property real handleSize: 64
    readonly property real span: width - handleSize
    readonly property real position: (Math.max(from, Math.min(to, value)) - from) / (to - from)
    readonly property real originPosition: (origin - from) / (to - from)

    implicitHeight: Style.touch

    Rectangle {
        id: track
        anchors.verticalCenter: parent.verticalCenter
        x: slider.handleSize / 2
        width: slider.span
        height: 16
        radius: 8
        color: slider.trackColor
        Rectangle {
            x: Math.min(slider.position, slider.originPosition) * parent.width
            width: Math.abs(slider.position - slider.originPosition) * parent.width
            height: parent.height
            radius: 8
            color: Style.accentBright
        }
    }

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        x: slider.position * slider.span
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
            const at = Math.max(0, Math.min(1, (x - slider.handleSize / 2) / slider.span))
            let next = slider.from + at * (slider.to - slider.from)
            if (slider.stepSize > 0)
                next = Math.round(next / slider.stepSize) * slider.stepSize
            slider.value = Math.max(slider.from, Math.min(slider.to, next))
        }
        onPressed: mouse => follow(mouse.x)
        onPositionChanged: mouse => follow(mouse.x)
    }
}
