import QtQuick

// While a take is exported: the file's name, how far the mix has got, and a cancel.
PopupCard {
    objectName: "Export"

    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: qsTr("Exporting the take")
        font.family: Style.font
        font.pixelSize: Style.title
        font.bold: true
        color: Style.text
    }
    Text {
        objectName: "Export/File"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideMiddle
        font.family: Style.font
        font.pixelSize: Style.small + 2
        color: Style.textSecondary
    }
    // The share of the mix made, as the behaviour writes it.
    Item {
        id: bar
        objectName: "Export/Progress"

        property color color: Style.accentBright
        property string picture: ""
        property real fillAmount: 0

        width: parent.width
        height: 24

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: Style.surfacePressed
        }
        Rectangle {
            height: parent.height
            width: Math.max(height, parent.width * Math.min(1, Math.max(0, bar.fillAmount)))
            radius: height / 2
            color: bar.color
            visible: bar.fillAmount > 0
        }
    }
    TextButton {
        objectName: "Export/Cancel"
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("Cancel")
        normalColor: Style.surfaceRaised
    }
}
