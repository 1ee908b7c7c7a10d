import QtQuick

// Bars that dance while the boolean "Play" is set and rest low otherwise.
Animated {
    id: equalizer

    property int bars: 5
    property color color: Style.accentBright
    readonly property bool playing: flag("Play")

    // Seconds the bars have danced since they started.
    property real time: 0

    implicitWidth: bars * 22 - 8
    implicitHeight: 64

    readonly property bool dancing: playing && visible
    onDancingChanged: {
        Style.dancers += dancing ? 1 : -1
        if (!dancing)
            time = 0
    }
    Component.onDestruction: if (dancing) Style.dancers -= 1

    Connections {
        target: Style.decorationClock
        enabled: equalizer.dancing
        function onTriggered() { equalizer.time += Style.decorationFrame / 1000 }
    }

    // Each bar placed by hand: a row would lay its bars out again, in the middle of a frame,
    // whenever their heights change, which asks for one more frame.
    Item {
        id: bars
        readonly property real barWidth: equalizer.width / (equalizer.bars * 1.6)
        readonly property real spacing: (equalizer.width - equalizer.bars * barWidth) / Math.max(1, equalizer.bars - 1)
        anchors.fill: parent

        Repeater {
            model: equalizer.bars
            Rectangle {
                id: bar
                required property int index
                // Each bar at a beat of its own, between rest and full height.
                readonly property real level: equalizer.dancing
                    ? 0.5 + 0.5 * Math.sin(equalizer.time * (7 + index * 1.9) + index * 1.3)
                              * Math.sin(equalizer.time * (2.3 + index * 0.7) + index)
                    : 0
                x: index * (bars.barWidth + bars.spacing)
                width: bars.barWidth
                height: equalizer.height * (0.18 + 0.82 * level)
                radius: width / 2
                color: equalizer.color
                anchors.bottom: parent.bottom
            }
        }
    }
}
