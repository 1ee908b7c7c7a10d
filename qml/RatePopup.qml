import QtQuick

// The rating popup, opened from the menu: the rate button opens the app's page in the store.
PopupCard {
    objectName: "RatePopup"
    closeName: "RatePopup/Close"

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12
        Repeater {
            model: 5
            Icon {
                width: 96
                height: 96
                name: "icon_star"
                color: Style.accentBright
            }
        }
    }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: qsTr("Enjoying Karaoke?")
        font.family: Style.font
        font.pixelSize: Style.title
        font.bold: true
        color: Style.text
    }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: qsTr("A rating in the store helps other singers find the app.")
        font.family: Style.font
        font.pixelSize: Style.caption
        lineHeight: 1.15
        color: Style.textSecondary
    }
    TextButton {
        objectName: "RatePopup/Rate"
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("Rate now")
    }
}
