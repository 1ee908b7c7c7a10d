import QtQuick

// One row of the theme chooser: the theme's picture and name, a frame that is bright around
// the theme in use, and on a locked theme a lock with its price in coins. The row's elements
// are named after the row: "ROW/Picture", "ROW/Name", "ROW/Border", "ROW/Lock", "ROW/Coins".
Tappable {
    id: row

    property string picture: ""
    property color color: Style.text
    property real fillAmount: 1
    property color normalColor: Style.surface
    property color highlightedColor: Style.surfaceRaised
    property color pressedColor: Style.surfacePressed
    property color disabledColor: Style.surface

    // The frame of the theme in use is drawn opaque.
    readonly property bool inUse: frame.color.a > 0.5
    readonly property bool locked: lock.visible

    width: parent ? parent.width : 0
    height: 172

    Rectangle {
        id: card
        anchors.fill: parent
        radius: Style.radius - 8
        color: row.pressed ? row.pressedColor : row.hovered ? row.highlightedColor : row.normalColor
        Behavior on color { ColorAnimation { duration: 90 } }
    }

    ThemeArt {
        id: art
        objectName: row.objectName + "/Picture"
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 300
        height: 140
        themeName: name.text
        opacity: row.locked ? 0.55 : 1
    }

    Column {
        anchors.left: art.right
        anchors.leftMargin: 32
        anchors.right: marker.left
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        Text {
            id: name
            objectName: row.objectName + "/Name"
            width: parent.width
            elide: Text.ElideRight
            font.family: Style.font
            font.pixelSize: Style.body
            font.bold: true
            color: Style.text
        }
        Text {
            width: parent.width
            visible: row.inUse || row.locked
            text: row.inUse ? qsTr("In use") : qsTr("Locked")
            font.family: Style.font
            font.pixelSize: Style.small
            color: row.inUse ? Style.accentBright : Style.textSecondary
        }
    }

    Item {
        id: marker
        anchors.right: parent.right
        anchors.rightMargin: 28
        anchors.verticalCenter: parent.verticalCenter
        width: 190
        height: 96

        Rectangle {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: row.inUse && !row.locked
            width: 80
            height: 80
            radius: 40
            color: Style.text
            Icon {
                anchors.centerIn: parent
                width: 52
                height: 52
                name: "icon_check"
                color: Style.accent
            }
        }

        // The lock and the price.
        Row {
            id: lock
            objectName: row.objectName + "/Lock"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 14

            Item {
                width: 52
                height: 68
                anchors.verticalCenter: parent.verticalCenter
                Rectangle {
                    x: 10
                    width: 32
                    height: 44
                    radius: 16
                    color: "transparent"
                    border.color: Style.text
                    border.width: 7
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 40
                    radius: 8
                    color: Style.text
                    Rectangle {
                        anchors.centerIn: parent
                        width: 8
                        height: 16
                        radius: 4
                        color: Style.surface
                    }
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 40
                    height: 40
                    radius: 20
                    color: "#F2C14E"
                    border.color: "#B8860B"
                    border.width: 4
                    Rectangle {
                        anchors.centerIn: parent
                        width: 14
                        height: 14
                        radius: 7
                        color: "transparent"
                        border.color: "#B8860B"
                        border.width: 3
                    }
                }
                Text {
                    objectName: row.objectName + "/Coins"
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.family: Style.font
                    font.pixelSize: Style.small - 4
                    font.bold: true
                    color: "#F2C14E"
                }
            }
        }
    }

    // The frame: its colour marks the theme in use.
    Item {
        id: frame
        objectName: row.objectName + "/Border"
        property alias color: line.border.color
        property string picture: ""
        property real fillAmount: 1
        anchors.fill: parent
        Rectangle {
            id: line
            anchors.fill: parent
            radius: card.radius
            color: "transparent"
            border.width: row.inUse ? 6 : 3
            border.color: "#29FFFFFF"
        }
    }
}
