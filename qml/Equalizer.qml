import QtQuick

// Bars that dance while the boolean "Play" is set and rest low otherwise.
Animated {
    id: equalizer

    property int bars: 5
    property color color: Style.accentBright
    readonly property bool playing: flag("Play")

    implicitWidth: bars * 22 - 8
    implicitHeight: 64

    Row {
        id: bars
        readonly property real barWidth: equalizer.width / (equalizer.bars * 1.6)
        anchors.bottom: parent.bottom
        spacing: (equalizer.width - equalizer.bars * barWidth) / Math.max(1, equalizer.bars - 1)

        Repeater {
            model: equalizer.bars
            Rectangle {
                id: bar
                required property int index
                property real level: 0
                width: bars.barWidth
                height: equalizer.height * (0.18 + 0.82 * level)
                radius: width / 2
                color: equalizer.color
                anchors.bottom: parent.bottom

                SequentialAnimation on level {
                    running: equalizer.playing && equalizer.visible
                    loops: Animation.Infinite
                    onRunningChanged: if (!running) bar.level = 0
                    NumberAnimation { to: 0.5 + 0.5 * ((bar.index * 37) % 10) / 10; duration: 260 + bar.index * 45; easing.type: Easing.OutQuad }
                    NumberAnimation { to: 0.1; duration: 240 + bar.index * 30; easing.type: Easing.InQuad }
                    NumberAnimation { to: 0.35 + 0.65 * ((bar.index * 53) % 10) / 10; duration: 220 + bar.index * 25; easing.type: Easing.OutQuad }
                    NumberAnimation { to: 0; duration: 280; easing.type: Easing.InOutQuad }
                }
            }
        }
    }
}
