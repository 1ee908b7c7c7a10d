import QtQuick

// The latency measurement, opened from the menu: what takes are lined up with, a button that
// plays tones and listens for them, and one that goes back to the sound system's figures.
PopupCard {
    objectName: "Menu/LatencyCard"
    closeName: "Menu/LatencyCard/Close"

    Text {
        width: parent.width
        text: qsTr("Latency")
        font.family: Style.font
        font.pixelSize: Style.title
        font.bold: true
        color: Style.text
    }
    Text {
        width: parent.width
        wrapMode: Text.WordWrap
        text: qsTr("Takes line up with the music by how late the microphone hears the speaker. To measure it, place the microphone where you sing; a few short tones will play.")
        font.family: Style.font
        font.pixelSize: Style.small
        color: Style.textSecondary
    }
    // What was measured last, or why nothing was; the scene's text.
    Text {
        objectName: "Menu/LatencyCard/Status"
        width: parent.width
        wrapMode: Text.WordWrap
        font.family: Style.font
        font.pixelSize: Style.small
        font.bold: true
        color: Style.text
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Style.gap
        TextButton {
            objectName: "Menu/LatencyCard/Reset"
            text: qsTr("Use reported")
            normalColor: Style.surfaceRaised
        }
        TextButton {
            objectName: "Menu/LatencyCard/Measure"
            text: qsTr("Measure")
        }
    }
}
