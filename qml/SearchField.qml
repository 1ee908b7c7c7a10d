import QtQuick

// The search box: one line of text in a rounded field, with a hint while it is empty. It
// takes the keyboard focus whenever it is shown.
FocusScope {
    id: field

    property alias text: input.text
    property alias hint: placeholder.text

    onVisibleChanged: if (visible) forceActiveFocus()

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Style.surface
        border.color: input.activeFocus ? Style.accent : Style.divider
        border.width: 3

        MouseArea {
            anchors.fill: parent
            onClicked: field.forceActiveFocus()
        }
    }

    Icon {
        id: lens
        anchors.left: parent.left
        anchors.leftMargin: 40
        anchors.verticalCenter: parent.verticalCenter
        width: 60
        height: 60
        name: "icon_search"
        color: Style.textSecondary
    }

    TextInput {
        id: input
        focus: true
        anchors.left: lens.right
        anchors.leftMargin: 24
        anchors.right: parent.right
        anchors.rightMargin: Style.margin
        anchors.verticalCenter: parent.verticalCenter
        clip: true
        color: Style.text
        selectionColor: Style.accent
        selectedTextColor: Style.text
        font.family: Style.font
        font.pixelSize: Style.body
        inputMethodHints: Qt.ImhNoPredictiveText
        cursorDelegate: Rectangle {
            width: 4
            color: Style.accentBright
            visible: input.activeFocus
        }

        Text {
            id: placeholder
            anchors.fill: parent
            visible: input.text === ""
            color: Style.textMuted
            font: input.font
            elide: Text.ElideRight
        }
    }
}
