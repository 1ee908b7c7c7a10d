import QtQuick

// A record that turns while the boolean "Play" is set and stops where it is otherwise. Only
// flat marks turn: the software renderer draws turned round shapes badly.
Animated {
    id: disc

    readonly property bool playing: flag("Play")
    readonly property bool dancing: playing && visible
    onDancingChanged: Style.dancers += dancing ? 1 : -1
    Component.onDestruction: if (dancing) Style.dancers -= 1

    implicitWidth: 520
    implicitHeight: 520

    Rectangle {
        id: record
        anchors.fill: parent
        radius: width / 2
        gradient: Gradient {
            GradientStop { position: 0; color: Style.surface }
            GradientStop { position: 1; color: Style.backgroundDeep }
        }
        border.color: Style.divider
        border.width: Math.max(2, disc.width * 0.008)

        Repeater {
            model: 4
            Rectangle {
                required property int index
                anchors.centerIn: parent
                width: record.width * (0.88 - index * 0.12)
                height: width
                radius: width / 2
                color: "transparent"
                border.color: "#14FFFFFF"
                border.width: Math.max(1, disc.width * 0.004)
            }
        }

        Rectangle {
            id: label
            anchors.centerIn: parent
            width: record.width * 0.36
            height: width
            radius: width / 2
            gradient: Gradient {
                GradientStop { position: 0; color: Style.accentBright }
                GradientStop { position: 1; color: Style.accent }
            }
        }
    }

    // The shine on the grooves and the mark on the label, which turn with the music.
    Item {
        id: spinner
        anchors.fill: parent

        Rectangle {
            x: parent.width / 2 - width / 2
            y: parent.height * 0.08
            width: Math.max(2, parent.width * 0.012)
            height: parent.height * 0.22
            color: "#1FFFFFFF"
        }
        Rectangle {
            x: parent.width / 2 - width / 2
            y: parent.height * 0.70
            width: Math.max(2, parent.width * 0.012)
            height: parent.height * 0.22
            color: "#14FFFFFF"
        }
        Rectangle {
            x: parent.width / 2 - width / 2
            y: parent.height * 0.35
            width: Math.max(3, parent.width * 0.03)
            height: parent.height * 0.08
            color: "#80FFFFFF"
        }

        // A turn every four seconds.
        Connections {
            target: Style.decorationClock
            enabled: disc.dancing
            function onTriggered() {
                spinner.rotation = (spinner.rotation + 360 * Style.decorationFrame / 4000) % 360
            }
        }
    }

    Rectangle {
        anchors.centerIn: parent
        width: record.width * 0.06
        height: width
        radius: width / 2
        color: Style.backgroundTop
    }
}
