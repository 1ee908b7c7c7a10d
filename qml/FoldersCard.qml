import QtQuick

// The singer's own song folders, opened from the menu: each folder with its songs, the files
// that could not be read (a tap lists them) and its removal; and the button that adds one.
PopupCard {
    id: card

    objectName: "Menu/FoldersCard"
    closeName: "Menu/FoldersCard/Close"

    Text {
        width: parent.width - 140
        text: qsTr("Song folders")
        font.family: Style.font
        font.pixelSize: Style.title
        font.bold: true
        color: Style.text
    }
    Text {
        objectName: "Menu/FoldersCard/Note"
        width: parent.width
        visible: text !== ""
        wrapMode: Text.WordWrap
        font.family: Style.font
        font.pixelSize: Style.small
        color: Style.textSecondary
    }
    ListView {
        id: folders
        objectName: "Menu/FoldersCard/List"

        property var rows: null
        property int rowCount: 0

        width: parent.width
        height: Math.min(rowCount, 3) * 260
        visible: rowCount > 0
        clip: true
        model: rowCount
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds

        delegate: Item {
            id: folder
            width: ListView.view.width
            height: ListView.view.rows ? ListView.view.rows.rowHeight(index) : 260
            Component.onCompleted: if (ListView.view.rows) ListView.view.rows.fillRow(folder, index)
            ListView.onReused: if (ListView.view.rows) ListView.view.rows.fillRow(folder, index)
            ListView.onPooled: if (ListView.view.rows) ListView.view.rows.poolRow(folder)

            Rectangle {
                anchors.fill: parent
                anchors.bottomMargin: 12
                radius: Style.radius - 8
                color: Style.surfaceRaised
            }
            Text {
                id: path
                objectName: "Path"
                // The whole width of the row, so that the folder is told by more than its ends.
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.leftMargin: Style.gap
                anchors.rightMargin: Style.gap
                anchors.topMargin: Style.gap
                elide: Text.ElideMiddle
                font.family: Style.font
                font.pixelSize: Style.caption
                font.bold: true
                color: Style.text
            }
            Column {
                id: counts
                anchors.left: parent.left
                anchors.right: remove.left
                anchors.verticalCenter: remove.verticalCenter
                anchors.leftMargin: Style.gap
                anchors.rightMargin: Style.gap
                spacing: 2
                Text {
                    objectName: "Songs"
                    width: parent.width
                    elide: Text.ElideRight
                    font.family: Style.font
                    font.pixelSize: Style.small
                    color: Style.textSecondary
                }
                // The files that could not be read: a tap lists them with their reasons.
                Tappable {
                    objectName: "ShowUnreadable"
                    property color color: Style.text
                    property string picture: ""
                    property real fillAmount: 1
                    width: unreadable.width
                    height: unreadable.implicitHeight + 8
                    Text {
                        id: unreadable
                        objectName: "Unreadable"
                        width: Math.min(implicitWidth, counts.width)
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        anchors.verticalCenter: parent.verticalCenter
                        font.family: Style.font
                        font.pixelSize: Style.small
                        font.underline: true
                        color: parent.color
                    }
                }
            }
            TextButton {
                id: remove
                objectName: "Remove"
                anchors.right: parent.right
                anchors.top: path.bottom
                anchors.rightMargin: Style.gap
                anchors.topMargin: 8
                normalColor: Style.surfacePressed
                color: Style.text
                text: qsTr("Remove this folder")
            }
        }
    }
    TextButton {
        objectName: "Menu/FoldersCard/Add"
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("Add a song folder")
    }
}
