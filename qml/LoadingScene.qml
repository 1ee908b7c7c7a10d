import QtQuick

// The scene the app starts in, over the whole window: the app's name and the loading bar,
// whose fill the start-up driver sets, in the colours of the theme the user chose, which the
// loading scene gives the style from the theme save before its first frame.
Item {
    id: loading

    objectName: "Loading"
    anchors.fill: parent

    readonly property color topColor: Style.backgroundTop
    readonly property color bottomColor: Style.backgroundBottom
    readonly property color glowColor: Style.accentSoft
    readonly property color trackColor: Style.surfaceRaised
    readonly property color fillColor: Style.accentBright
    readonly property color nameColor: Style.text
    readonly property color captionColor: Style.textSecondary

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: loading.topColor }
            GradientStop { position: 1; color: loading.bottomColor }
        }
    }

    // A phone screen of design units, scaled to fit the window, as the home screen is.
    Item {
        width: Style.designWidth
        height: Style.designHeight
        anchors.centerIn: parent
        scale: Math.min(loading.width / width, loading.height / height)

        // A soft glow behind the name.
        Rectangle {
            anchors.centerIn: name
            width: 760
            height: width
            radius: width / 2
            color: loading.glowColor
        }
        Text {
            id: name
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -120
            text: qsTr("Karaoke")
            font.family: Style.font
            font.pixelSize: 132
            font.bold: true
            color: loading.nameColor
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: name.bottom
            anchors.topMargin: Style.gap
            text: qsTr("Sing along")
            font.family: Style.font
            font.pixelSize: Style.caption
            color: loading.captionColor
        }

        // The bar: a track filled from the left by the fill amount (0 to 1; more shows full).
        // The fill shown catches up with it eight times a second, and at once when it is full,
        // so that the window draws a few frames a second while it fills, not one a tick.
        Item {
            id: bar
            objectName: "Loading/Bar"

            property color color: loading.fillColor
            property string picture: ""
            property real fillAmount: 0
            property real shownFill: 0

            onFillAmountChanged: {
                if (catchUp.running && fillAmount < 1)
                    return;
                shownFill = fillAmount;
                catchUp.start();
            }

            Timer {
                id: catchUp
                interval: 125
                onTriggered: {
                    if (bar.shownFill === bar.fillAmount)
                        return;
                    bar.shownFill = bar.fillAmount;
                    start();
                }
            }

            anchors.horizontalCenter: parent.horizontalCenter
            y: parent.height - 420
            width: parent.width - 4 * Style.margin
            height: 24

            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: loading.trackColor
            }
            Rectangle {
                height: parent.height
                width: Math.max(height, parent.width * Math.min(1, Math.max(0, bar.shownFill)))
                radius: height / 2
                color: bar.color
                visible: bar.shownFill > 0
            }
        }
    }
}
