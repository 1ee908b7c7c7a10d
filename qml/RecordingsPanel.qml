import QtQuick

// The recordings list to come.
Panel {
    id: panel

    objectName: "Recordings"

    Rectangle { anchors.fill: parent; color: Style.backgroundTop }
    MouseArea { anchors.fill: parent }

    ComingSoon {
        id: header
        title: qsTr("My recordings")
        closeName: "Recordings/Close"
        message: qsTr("Recording is coming soon. Sing along with a song, and your takes will be listed here to play back, fine-tune and share.")
        onCloseClicked: panel.trigger("FadeOut")
    }

    Column {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 200
        spacing: Style.margin

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 320
            height: 320
            radius: 160
            color: Style.accentSoft
            Icon {
                anchors.centerIn: parent
                width: 180
                height: 180
                name: "icon_mic"
                color: Style.accentBright
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("No recordings yet")
            font.family: Style.font
            font.pixelSize: Style.title - 4
            font.bold: true
            color: Style.textSecondary
        }
    }
}
