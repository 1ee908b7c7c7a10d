import QtQuick

// A clock face with its two hands, the sign of timing, in the line style of the icon set:
// drawn on a grid of 24 units a side.
Item {
    id: icon

    property color color: Style.text
    readonly property real unit: Math.min(width, height) / 24
    readonly property real stroke: 2.2 * unit

    width: 72
    height: 72

    Rectangle {
        x: 3.5 * icon.unit
        y: 3.5 * icon.unit
        width: 17 * icon.unit
        height: width
        radius: width / 2
        color: "transparent"
        border.color: icon.color
        border.width: icon.stroke
    }
    // The hands at three o'clock.
    Rectangle {
        x: 12 * icon.unit - icon.stroke / 2
        y: 7 * icon.unit
        width: icon.stroke
        height: 5 * icon.unit + icon.stroke / 2
        radius: width / 2
        color: icon.color
    }
    Rectangle {
        x: 12 * icon.unit - icon.stroke / 2
        y: 12 * icon.unit - icon.stroke / 2
        width: 4.5 * icon.unit + icon.stroke / 2
        height: icon.stroke
        radius: height / 2
        color: icon.color
    }
}
