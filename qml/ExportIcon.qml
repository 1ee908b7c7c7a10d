import QtQuick

// An arrow down into a tray, the sign of a take sent to a file, in the line style of the icon
// set: drawn on a grid of 24 units a side.
Item {
    id: icon

    property color color: Style.text
    readonly property real unit: Math.min(width, height) / 24
    readonly property real stroke: 2.2 * unit

    width: 72
    height: 72

    // The arrow's shaft and its two barbs.
    Rectangle {
        x: 12 * icon.unit - icon.stroke / 2
        y: 3 * icon.unit
        width: icon.stroke
        height: 12 * icon.unit
        radius: width / 2
        color: icon.color
    }
    Repeater {
        model: [45, -45]
        Rectangle {
            required property real modelData
            x: 12 * icon.unit - width / 2 + (modelData > 0 ? -2.5 : 2.5) * icon.unit
            y: 12.2 * icon.unit - height / 2
            width: icon.stroke
            height: 7 * icon.unit
            radius: width / 2
            rotation: modelData
            color: icon.color
        }
    }
    // The tray.
    Rectangle {
        x: 4 * icon.unit
        y: 19 * icon.unit
        width: 16 * icon.unit
        height: icon.stroke
        radius: height / 2
        color: icon.color
    }
    Repeater {
        model: [4, 20]
        Rectangle {
            required property real modelData
            x: modelData * icon.unit - icon.stroke / 2
            y: 15 * icon.unit
            width: icon.stroke
            height: 4 * icon.unit + icon.stroke
            radius: width / 2
            color: icon.color
        }
    }
}
