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
    // The value between its steps, wide enough for its longest words.
    component Value: Text {
        anchors.verticalCenter: parent.verticalCenter
        width: 150
        horizontalAlignment: Text.AlignHCenter
        font.family: Style.font
        font.pixelSize: Style.small
        font.bold: true
        color: Style.backgroundText
    }

    Step { objectName: "Player/KeyDown"; text: "−"; anchors.verticalCenter: parent.verticalCenter }
    Value { objectName: "Player/Key"; text: "Key 0" }
    Step { objectName: "Player/KeyUp"; text: "+"; anchors.verticalCenter: parent.verticalCenter }
    Step { objectName: "Player/TempoDown"; text: "−"; anchors.verticalCenter: parent.verticalCenter }
    Value { objectName: "Player/Tempo"; text: "Tempo 100 %"; width: 200 }
    Step { objectName: "Player/TempoUp"; text: "+"; anchors.verticalCenter: parent.verticalCenter }
    Step {
        objectName: "Player/TuningReset"
        anchors.verticalCenter: parent.verticalCenter
        text: "↺"
    }
}
