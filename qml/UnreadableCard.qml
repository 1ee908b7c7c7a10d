import QtQuick

// The files of a song folder that could not be read, each with the reason.
PopupCard {
    id: card

    objectName: "Menu/UnreadableCard"
    closeName: "Menu/UnreadableCard/Close"

    Text {
        objectName: "Menu/UnreadableCard/Title"
        width: parent.width - 140
        wrapMode: Text.WordWrap
        font.family: Style.font
        font.pixelSize: Style.title
        font.bold: true
        color: Style.text
    }
    ListView {
        id: files
        objectName: "Menu/UnreadableCard/List"

        property var rows: null
        property int rowCount: 0

        width: parent.width
        height: Math.min(rowCount, 7) * 150
        clip: true
        model: rowCount
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds

        Rectangle {
            visible: files.contentHeight > files.height
            anchors.right: parent.right
            y: files.visibleArea.yPosition * files.height
            width: 10
            height: Math.max(60, files.visibleArea.heightRatio * files.height)
            radius: 5
            color: Style.textWash(files.moving ? 0.4 : 0.2)
        }

        delegate: Column {
            id: file
            width: ListView.view.width - 24
            height: ListView.view.rows ? ListView.view.rows.rowHeight(index) : 150
            spacing: 4
            Component.onCompleted: if (ListView.view.rows) ListView.view.rows.fillRow(file, index)
            ListView.onReused: if (ListView.view.rows) ListView.view.rows.fillRow(file, index)
            ListView.onPooled: if (ListView.view.rows) ListView.view.rows.poolRow(file)
            Text {
                objectName: "Path"
                width: parent.width
                elide: Text.ElideLeft
                font.family: Style.font
                font.pixelSize: Style.small
                font.bold: true
                color: Style.text
            }
            Text {
                objectName: "Reason"
                width: parent.width
                elide: Text.ElideRight
                font.family: Style.font
                font.pixelSize: Style.small
                color: Style.textSecondary
            }
        }
    }
}
