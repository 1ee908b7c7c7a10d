import QtQuick

// The privacy consent, over the song list until it is accepted: a short note, the policy
// page and the accept button.
PopupCard {
    objectName: "Consent"

    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: qsTr("Your privacy")
        font.family: Style.font
        font.pixelSize: Style.title
        font.bold: true
        color: Style.text
    }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: qsTr("Karaoke keeps its settings and your recordings on this computer and sends nothing anywhere. The privacy policy tells the details.")
        font.family: Style.font
        font.pixelSize: Style.caption
        lineHeight: 1.15
        color: Style.textSecondary
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Style.gap
        TextButton {
            objectName: "Consent/Policy"
            text: qsTr("Privacy policy")
            normalColor: Style.surfaceRaised
        }
        TextButton {
            objectName: "Consent/Accept"
            text: qsTr("Accept")
        }
    }
}
