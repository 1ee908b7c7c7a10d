import QtQuick

// Asked by the back key on the song list before the app quits.
PopupCard {
    objectName: "ExitPopup"

    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: qsTr("Quit Karaoke?")
        font.family: Style.font
        font.pixelSize: Style.title
        font.bold: true
        color: Style.text
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Style.gap
        TextButton {
            objectName: "ExitPopup/Cancel"
            text: qsTr("Cancel")
            normalColor: Style.surfaceRaised
        }
        TextButton {
            objectName: "ExitPopup/Exit"
            text: qsTr("Exit")
            normalColor: Style.recordDeep
        }
    }
}
