import QtQuick

// Three mixing-desk faders, the sign of a take's settings, in the line style of the icon set:
// drawn on a grid of 24 units a side.
Item {
    id: icon

    property color color: Style.text
    readonly property real unit: Math.min(width, height) / 24
    readonly property real stroke: 2.2 * unit

    width: 72
    height: 72

    Repeater {
        // Each fader's line and where its knob stands.
        model: [Qt.point(15, 6), Qt.point(8, 12), Qt.point(13.5, 18)]
        Item {
            id: fader
            required property point modelData
            anchors.fill: parent
            Rectangle {
                x: 4 * icon.unit - icon.stroke / 2
                y: fader.modelData.y * icon.unit - icon.stroke / 2
                width: 16 * icon.unit + icon.stroke
                height: icon.stroke
                radius: height / 2
                color: icon.color
            }
            Rectangle {
                x: (fader.modelData.x - 2.6) * icon.unit
                y: (fader.modelData.y - 2.6) * icon.unit
                width: 5.2 * icon.unit
                height: width
                radius: width / 2
                color: icon.color
            }
        }
    }
}
