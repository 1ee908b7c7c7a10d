import QtQuick

// What the app could not set up for this run, on the home screen until it is closed: a
// paragraph for each problem, what is wrong and the one thing to do about it. It lies in a
// place the screen keeps free for it, over no text and no control. The scene
// shows and hides the card and writes its text; the card waits while a tutorial is on screen.
Item {
    id: notice

    // A tutorial on screen, which the notice must not hide.
    property bool held: false

    visible: !held
    height: card.height
    // The room it takes on screen, a gap below it included; 0 while it is not shown.
    readonly property real room: visible && card.visible ? card.height + Style.gap : 0

    Rectangle {
        id: card
        objectName: "SetupNotice"
        visible: false
        width: parent.width
        height: Math.max(lines.implicitHeight + 2 * Style.margin, close.height + 2 * Style.gap)
        radius: Style.radius
        color: Qt.rgba(Style.surfaceRaised.r, Style.surfaceRaised.g, Style.surfaceRaised.b, 0.97)
        border.color: Style.record
        border.width: 3

        // Taps on the card stay on it rather than reaching the row under it.
        MouseArea { anchors.fill: parent }

        Rectangle {
            id: mark
            anchors.left: parent.left
            anchors.leftMargin: Style.margin
            anchors.top: parent.top
            anchors.topMargin: Style.margin
            width: 56
            height: 56
            radius: width / 2
            color: Style.record
            Text {
                anchors.centerIn: parent
                text: "!"
                font.family: Style.font
                font.pixelSize: Style.caption
                font.bold: true
                color: "#FFFFFF"
            }
        }

        // The text, one problem a line, each shown as a paragraph of its own.
        Column {
            id: lines
            objectName: "SetupNotice/Text"

            property string text: ""
            property color color: Style.text

            anchors.left: mark.right
            anchors.leftMargin: Style.gap
            anchors.right: close.left
            anchors.rightMargin: Style.gap
            anchors.top: parent.top
            anchors.topMargin: Style.margin
            spacing: Style.gap

            Repeater {
                model: lines.text === "" ? [] : lines.text.split("\n")
                Text {
                    required property string modelData
                    width: lines.width
                    text: modelData
                    // Paths are shown as they are, never read as markup.
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: Style.font
                    font.pixelSize: Style.caption
                    color: lines.color
                }
            }
        }

        IconButton {
            id: close
            objectName: "SetupNotice/Close"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Style.gap
            picture: "icon_close"
            diameter: 112
        }
    }
}
