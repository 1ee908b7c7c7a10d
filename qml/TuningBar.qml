import QtQuick

// The player's key and tempo: a step down and up of each around its value in words, and a
// reset to the song as written. The row keeps room at its end for one more control.
Row {
    id: bar

    spacing: 10

    // A round step button with a sign.
    component Step: TextButton {
        implicitWidth: 88
        implicitHeight: 88
        normalColor: Style.surfaceRaised
        color: Style.readableOn(Style.text, Style.surfaceRaised)
    }
    // The value between its steps, wide enough for its longest words, so that the steps
    // stand still and never touch the words as the value changes.
    component Value: Text {
        id: value

        property alias longest: widest.text

        anchors.verticalCenter: parent.verticalCenter
        width: widest.advanceWidth + 16
        horizontalAlignment: Text.AlignHCenter
        font.family: Style.font
        font.pixelSize: Style.small
        font.bold: true
        color: Style.backgroundText

        TextMetrics {
            id: widest
            font: value.font
        }
    }

    Step { objectName: "Player/KeyDown"; text: "−"; anchors.verticalCenter: parent.verticalCenter }
    Value { objectName: "Player/Key"; text: "Key 0"; longest: "Key −12" }
    Step { objectName: "Player/KeyUp"; text: "+"; anchors.verticalCenter: parent.verticalCenter }
    Step { objectName: "Player/TempoDown"; text: "−"; anchors.verticalCenter: parent.verticalCenter }
    Value { objectName: "Player/Tempo"; text: "Tempo 100 %"; longest: "Tempo 150 %" }
    Step { objectName: "Player/TempoUp"; text: "+"; anchors.verticalCenter: parent.verticalCenter }
    Step {
        objectName: "Player/TuningReset"
        anchors.verticalCenter: parent.verticalCenter
        text: "↺"
    }
}
