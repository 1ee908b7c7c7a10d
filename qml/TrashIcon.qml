import QtQuick

// A bin with its lid, in the line style of the icon set: drawn on a grid of 24 units a side.
Item {
    id: icon

    property color color: Style.text
    readonly property real unit: Math.min(width, height) / 24
    readonly property real stroke: 2.2 * unit

    width: 72
    height: 72

    // Handle, lid, body and its two grooves.
    Rectangle {
        x: 9 * icon.unit
        y: 3 * icon.unit
        width: 6 * icon.unit
        height: 4.5 * icon.unit
        radius: icon.unit
        color: "transparent"
        border.color: icon.color
        border.width: icon.stroke
    }
    Rectangle {
        x: 3.5 * icon.unit
        y: 6.5 * icon.unit - icon.stroke / 2
        width: 17 * icon.unit
        height: icon.stroke
        radius: height / 2
        color: icon.color
    }
    Rectangle {
        x: 5.8 * icon.unit
        y: 6.5 * icon.unit
        width: 12.4 * icon.unit
        height: 14 * icon.unit
        radius: 2 * icon.unit
        color: "transparent"
        border.color: icon.color
        border.width: icon.stroke
    }
    Repeater {
        model: [10, 14]
        Rectangle {
            id: groove
            required property real modelData
            x: groove.modelData * icon.unit - icon.stroke / 2
            y: 10.5 * icon.unit
            width: icon.stroke
            height: 6.5 * icon.unit
            radius: width / 2
            color: icon.color
        }
    }
}
