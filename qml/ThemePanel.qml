import QtQuick

// The theme chooser: one row per theme, the theme in use framed, locked themes with their
// price. Once the free changes are used, a change waits for a rewarded video, offered on the
// lock panel over the list.
Panel {
    id: panel

    objectName: "Theme"

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Style.backgroundTop }
            GradientStop { position: 1; color: Style.backgroundBottom }
        }
    }
    // Taps stay on the chooser, not on the song list below it.
    MouseArea { anchors.fill: parent }

    Item {
        id: header
        width: parent.width
        height: 240

        Column {
            anchors.left: parent.left
            anchors.leftMargin: Style.margin
            anchors.right: close.left
            anchors.rightMargin: Style.gap
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Text {
                text: qsTr("Themes")
                font.family: Style.font
                font.pixelSize: Style.display - 8
                font.bold: true
                color: Style.text
            }
            Text {
                width: parent.width
                elide: Text.ElideRight
                text: qsTr("Colours and a moving background for every screen")
                font.family: Style.font
                font.pixelSize: Style.small
                color: Style.textSecondary
            }
            // How many changes are left before a change asks for a video; the chooser's text.
            Text {
                objectName: "Theme/FreeChanges"
                width: parent.width
                elide: Text.ElideRight
                font.family: Style.font
                font.pixelSize: Style.small
                font.bold: true
                color: Style.accentBright
            }
        }
        IconButton {
            id: close
            objectName: "Theme/Close"
            anchors.right: parent.right
            anchors.rightMargin: Style.margin
            anchors.verticalCenter: parent.verticalCenter
            picture: "icon_close"
        }
    }

    // The list; "value" is its scroll position, 0 at the top and 1 at the bottom.
    Flickable {
        id: scroll
        objectName: "Theme/Scroll"

        property real value: 0
        readonly property real range: Math.max(0, contentHeight - height)

        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Style.margin - 8
        anchors.rightMargin: Style.margin - 8
        contentHeight: rows.implicitHeight + Style.margin
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        onValueChanged: {
            const y = Math.max(0, Math.min(1, value)) * range
            if (Math.abs(contentY - y) > 0.5)
                contentY = y
        }
        onContentYChanged: if (range > 0) value = contentY / range

        Column {
            id: rows
            width: parent.width
            spacing: 12
            Repeater {
                model: 9
                ThemeRow {
                    required property int index
                    objectName: "Theme/Scroll/row" + index
                }
            }
        }
    }

    // The video lock: offered when the free changes are used.
    Panel {
        id: lock
        objectName: "Theme/Lock"
        width: parent.width
        height: parent.height

        Rectangle {
            anchors.fill: parent
            color: Style.scrim
            MouseArea { anchors.fill: parent }
        }

        Rectangle {
            anchors.centerIn: parent
            width: parent.width - 2 * Style.margin
            height: content.implicitHeight + 2 * Style.margin
            radius: Style.radius
            color: Style.surface
            border.color: Style.accent
            border.width: 3
            // The card rises a little as the panel fades in.
            transform: Translate { y: (1 - lock.opacity) * 80 }

            IconButton {
                objectName: "Theme/Lock/Close"
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: Style.gap
                picture: "icon_close"
                diameter: 112
            }

            Column {
                id: content
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: Style.margin
                spacing: Style.margin

                // A play button on a screen: the video that unlocks the change.
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 220
                    height: 150
                    radius: 24
                    color: Style.accent
                    Canvas {
                        anchors.centerIn: parent
                        width: 70
                        height: 80
                        onPaint: {
                            const ctx = getContext("2d")
                            ctx.reset()
                            ctx.fillStyle = "white"
                            ctx.beginPath()
                            ctx.moveTo(0, 0)
                            ctx.lineTo(width, height / 2)
                            ctx.lineTo(0, height)
                            ctx.closePath()
                            ctx.fill()
                        }
                    }
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: qsTr("Your free theme changes are used")
                    font.family: Style.font
                    font.pixelSize: Style.title - 6
                    font.bold: true
                    color: Style.text
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: qsTr("Watch a short video to the end and the theme you tapped is yours.")
                    font.family: Style.font
                    font.pixelSize: Style.caption
                    lineHeight: 1.15
                    color: Style.textSecondary
                }
                TextButton {
                    objectName: "Theme/Lock/Watch"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Watch video")
                }
            }
        }
    }
}
