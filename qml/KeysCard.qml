import QtQuick

// The keys of the desktop window, opened from the menu.
PopupCard {
    id: card

    objectName: "Menu/KeysCard"
    closeName: "Menu/KeysCard/Close"

    // A key cap and what the key does.
    component KeyLine: Item {
        property alias key: cap.text
        property alias does: words.text

        width: parent.width
        height: 92

        Rectangle {
            id: capBack
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: 250
            height: 76
            radius: 16
            color: Style.surfaceRaised
            border.color: Style.divider
            border.width: 2
            Text {
                id: cap
                anchors.centerIn: parent
                font.family: Style.font
                font.pixelSize: Style.small
                font.bold: true
                color: Style.text
            }
        }
        Text {
            id: words
            anchors.left: capBack.right
            anchors.leftMargin: Style.gap
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            wrapMode: Text.WordWrap
            font.family: Style.font
            font.pixelSize: Style.small
            color: Style.textSecondary
        }
    }

    Text {
        width: parent.width
        text: qsTr("Keys")
        font.family: Style.font
        font.pixelSize: Style.title
        font.bold: true
        color: Style.text
    }
    Column {
        width: parent.width
        spacing: 8
        KeyLine { key: qsTr("Space"); does: qsTr("Play or stop the song") }
        KeyLine { key: qsTr("← →"); does: qsTr("Previous or next song") }
        KeyLine { key: qsTr("Ctrl+F"); does: qsTr("Search the songs") }
        KeyLine { key: qsTr("R"); does: qsTr("Record on the player, or stop the take") }
        KeyLine { key: qsTr("Ctrl+↓ ↑"); does: qsTr("Key a semitone lower or higher") }
        KeyLine { key: qsTr("Ctrl+← →"); does: qsTr("Tempo 5 % slower or faster") }
        KeyLine { key: qsTr("Escape"); does: qsTr("Back; on the song list, quit") }
    }
}
