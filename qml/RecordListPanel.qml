import QtQuick

// The recordings list: every saved take, to play back with its music, to set again or to
// delete. Raised from below over the song list.
Panel {
    id: panel

    objectName: "ListRecord"

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Style.backgroundTop }
            GradientStop { position: 1; color: Style.backgroundBottom }
        }
    }
    // Taps stay on the list, not on the song list below it.
    MouseArea { anchors.fill: parent }

    Item {
        id: header
        width: parent.width
        height: 248

        IconButton {
            id: close
            objectName: "ListRecord/Close"
            anchors.left: parent.left
            anchors.leftMargin: Style.margin
            anchors.verticalCenter: parent.verticalCenter
            picture: "icon_down"
            iconScale: 0.56
        }

        Column {
            anchors.left: close.right
            anchors.leftMargin: Style.gap + 8
            anchors.right: parent.right
            anchors.rightMargin: Style.margin
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6

            Text {
                width: parent.width
                elide: Text.ElideRight
                text: qsTr("My recordings")
                font.family: Style.font
                font.pixelSize: Style.display - 8
                font.bold: true
                color: Style.text
            }
            Text {
                text: scroll.count === 0 ? qsTr("Your takes, kept on this device")
                    : scroll.count === 1 ? qsTr("1 recording")
                    : qsTr("%1 recordings").arg(Number(scroll.count).toLocaleString(Qt.locale(), "f", 0))
                font.family: Style.font
                font.pixelSize: Style.small
                color: Style.textSecondary
            }
        }
    }

    ListView {
        id: scroll
        objectName: "ListRecord/Scroll"

        property var rows: null
        property int rowCount: 0

        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Style.margin
        width: parent.width
        clip: true
        model: rowCount
        reuseItems: true
        cacheBuffer: 450
        boundsBehavior: Flickable.StopAtBounds

        Rectangle {
            visible: scroll.contentHeight > scroll.height
            anchors.right: parent.right
            anchors.rightMargin: 8
            y: scroll.visibleArea.yPosition * scroll.height
            width: 10
            height: Math.max(60, scroll.visibleArea.heightRatio * scroll.height)
            radius: 5
            color: Style.textWash(scroll.moving ? 0.4 : 0.2)
        }

        delegate: RecordRow {
            id: take
            width: ListView.view.width
            height: ListView.view.rows ? ListView.view.rows.rowHeight(index) : 225
            Component.onCompleted: if (ListView.view.rows) ListView.view.rows.fillRow(take, index)
            ListView.onReused: {
                take.resetLook()
                if (ListView.view.rows)
                    ListView.view.rows.fillRow(take, index)
            }
            ListView.onPooled: if (ListView.view.rows) ListView.view.rows.poolRow(take)
        }
    }

    // No take saved yet: how to make one.
    Column {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 60
        width: parent.width - 4 * Style.margin
        visible: scroll.count === 0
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
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("No recordings yet")
            font.family: Style.font
            font.pixelSize: Style.title - 4
            font.bold: true
            color: Style.text
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            lineHeight: 1.15
            text: qsTr("Open a song and tap the red microphone to sing along. Your takes are kept here to play back, set again or delete.")
            font.family: Style.font
            font.pixelSize: Style.caption
            color: Style.textSecondary
        }
    }
}
