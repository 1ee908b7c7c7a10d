import QtQuick

// The theme chooser to come: the nine themes with their colours, the one in use marked.
Panel {
    id: panel

    objectName: "Theme"

    readonly property var themes: [
        { name: "Autumn", color: "#A9281E" },
        { name: "Winter", color: "#167E8C" },
        { name: "Phases Light", color: "#2D917B" },
        { name: "Phases Dark", color: "#8C255C" },
        { name: "Night Time", color: "#7E2E58" },
        { name: "Floating Circles", color: "#A43081" },
        { name: "Underwater", color: "#14A462" },
        { name: "Connections", color: "#3A748A" },
        { name: "Rainy Day", color: "#5EAE7F" }
    ]
    readonly property string themeInUse: "Connections"

    Rectangle { anchors.fill: parent; color: Style.backgroundTop }
    MouseArea { anchors.fill: parent }

    ComingSoon {
        id: header
        y: 0
        title: qsTr("Themes")
        closeName: "Theme/Close"
        message: qsTr("Choosing a theme is coming soon: each one recolours the screens and brings its own moving background.")
    }

    Grid {
        anchors.top: header.bottom
        anchors.topMargin: Style.margin
        anchors.horizontalCenter: parent.horizontalCenter
        columns: 3
        spacing: Style.gap + 8

        Repeater {
            model: panel.themes
            Rectangle {
                required property var modelData
                readonly property bool inUse: modelData.name === panel.themeInUse
                width: 304
                height: 360
                radius: Style.radius
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.lighter(modelData.color, 1.25) }
                    GradientStop { position: 1; color: Qt.darker(modelData.color, 1.8) }
                }
                border.color: inUse ? Style.text : "transparent"
                border.width: 6

                Rectangle {
                    visible: parent.inUse
                    anchors.top: parent.top
                    anchors.right: parent.right
                    anchors.margins: 20
                    width: 72
                    height: 72
                    radius: 36
                    color: Style.text
                    Icon {
                        anchors.centerIn: parent
                        width: 48
                        height: 48
                        name: "icon_check"
                        color: Style.accent
                    }
                }
                Text {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: 24
                    wrapMode: Text.WordWrap
                    text: parent.modelData.name + (parent.inUse ? "\n" + qsTr("In use") : "")
                    font.family: Style.font
                    font.pixelSize: Style.small
                    font.bold: true
                    color: Style.text
                }
            }
        }
    }
}
