import QtQuick

// The placeholder picture of an advert.
Rectangle {
    property alias heading: headingText.text
    property alias words: wordsText.text
    property real progress: -1

    width: 900
    height: 900
    radius: Style.radius
    gradient: Gradient {
        GradientStop { position: 0; color: Qt.lighter(Style.surfaceActive, 1.25) }
        GradientStop { position: 1; color: Style.surface }
    }
    border.color: "#33FFFFFF"
    border.width: 2

    Rectangle {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 32
        width: 76
        height: 52
        radius: 10
        color: "#F2B705"
        Text {
            anchors.centerIn: parent
            text: qsTr("Ad")
            font.family: Style.font
            font.pixelSize: 28
            font.bold: true
            color: "#1A1A1A"
        }
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 2 * Style.margin
        spacing: Style.gap

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 220
            height: 220
            name: "icon_music"
            color: "#66FFFFFF"
        }
        Text {
            id: headingText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            font.family: Style.font
            font.pixelSize: Style.title
            font.bold: true
            color: Style.text
        }
        Text {
            id: wordsText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.family: Style.font
            font.pixelSize: Style.caption
            color: Style.textSecondary
        }
    }

    Rectangle {
        visible: parent.progress >= 0
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.margins: 32
        width: (parent.width - 64) * Math.max(0, parent.progress)
        height: 12
        radius: 6
        color: Style.accentBright
        Behavior on width { NumberAnimation { duration: 900 } }
    }
}
