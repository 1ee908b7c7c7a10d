import QtQuick

// The menu, a sheet over the song list: themes, recordings, the keys, the latency, rating and
// quit.
Panel {
    id: panel

    objectName: "Menu"

    Rectangle {
        anchors.fill: parent
        color: Style.scrim
        MouseArea {
            anchors.fill: parent
            onClicked: close.clicked()
        }
    }

    Rectangle {
        id: sheet
        anchors.bottom: parent.bottom
        width: parent.width
        height: content.implicitHeight + 2 * Style.margin + Style.radius
        radius: Style.radius * 1.5
        color: Style.surface
        // The sheet rises a little as the menu fades in.
        transform: Translate { y: (1 - panel.opacity) * 120 }

        MouseArea { anchors.fill: parent }

        Column {
            id: content
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Style.margin
            spacing: 8

            Item {
                width: parent.width
                height: 160
                Text {
                    anchors.left: parent.left
                    anchors.leftMargin: 24
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Menu")
                    font.family: Style.font
                    font.pixelSize: Style.title
                    font.bold: true
                    color: Style.text
                }
                IconButton {
                    id: close
                    objectName: "Menu/Close"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    picture: "icon_close"
                }
            }
            MenuItem {
                objectName: "Menu/Themes"
                picture: "icon_palette"
                text: qsTr("Themes")
            }
            MenuItem {
                objectName: "Menu/Recordings"
                picture: "icon_mic"
                text: qsTr("My recordings")
            }
            MenuItem {
                objectName: "Menu/AddFolder"
                picture: "icon_folder_add"
                text: qsTr("Add a song folder")
            }
            MenuItem {
                objectName: "Menu/Folders"
                picture: "icon_folder"
                text: qsTr("Song folders")
            }
            MenuItem {
                objectName: "Menu/Keys"
                picture: "icon_keyboard"
                text: qsTr("Keys")
            }
            MenuItem {
                objectName: "Menu/SingAlong"
                picture: "icon_mic"
                text: qsTr("Pitch line while singing along")
            }
            MenuItem {
                objectName: "Menu/Latency"
                picture: "icon_mic"
                text: qsTr("Measure latency")
            }
            MenuItem {
                objectName: "Menu/Rate"
                picture: "icon_star"
                text: qsTr("Rate this app")
            }
            Rectangle { width: parent.width; height: 2; color: Style.divider }
            MenuItem {
                objectName: "Menu/Quit"
                picture: "icon_power"
                color: Style.record
                text: qsTr("Quit")
            }
        }
    }

    KeysCard {}
    LatencyCard {}
    FoldersCard {}
    UnreadableCard {}
}
