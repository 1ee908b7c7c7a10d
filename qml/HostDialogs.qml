import QtQuick

// What the host shows over the app besides toasts and the banner: the interstitial advert, the
// rewarded video and the rating dialog. Made once the loading scene is on screen, from its own
// file, so that none of its types load before the first frame.
Item {
    // The host layer, whose state these follow.
    required property Item host

    readonly property alias interstitial: interstitial
    readonly property alias rewarded: rewarded
    readonly property alias rating: rating

    function closeTopmost() {
        if (rating.visible) { rating.visible = false; return true }
        if (rewarded.visible) { rewarded.finish(); return true }
        if (interstitial.visible) { interstitial.close(); return true }
        return false
    }

    // Interstitial. As a phone's host shows it, it covers the app, which pauses under it,
    // until the user closes it. On the desktop it is a card in the banner's strip, where
    // no control of the app ever is, so that it hides nothing a person wants to tap; it
    // waits for a tutorial to close and goes by itself once the host has shown it long
    // enough, as its `progress` tells.
    Item {
        id: interstitial
        objectName: "Host/Interstitial"

        property int wait: 0
        property bool asked: false
        // How much of the card's time on screen has passed, 0 to 1; set by the host.
        property real progress: 0
        readonly property bool covering: host.phoneHost && visible

        function open() {
            wait = host.phoneHost ? 1 : 0
            progress = 0
            asked = true
            interstitialWait.restart()
        }
        function close() {
            asked = false
        }

        z: 20
        x: host.phoneHost ? 0 : Style.gap
        y: host.phoneHost ? 0 : host.stripTop + 12
        width: host.phoneHost ? parent.width : parent.width - 2 * Style.gap
        height: host.phoneHost ? parent.height : host.bannerRoom - 24
        visible: asked && (host.phoneHost || !host.tutorialShown)

        Timer {
            id: interstitialWait
            interval: 1000
            onTriggered: interstitial.wait = 0
        }

        // Phone: the full-screen placeholder, which takes every tap.
        Rectangle {
            anchors.fill: parent
            visible: host.phoneHost
            color: Qt.rgba(Style.backgroundDeep.r, Style.backgroundDeep.g, Style.backgroundDeep.b, 0.94)
            MouseArea { anchors.fill: parent }
            AdvertCard {
                anchors.centerIn: parent
                heading: qsTr("Advertisement")
                words: qsTr("An interstitial advert shows here on the phone.")
            }
        }

        // Desktop: the card over the banner, which takes no tap but its close button's.
        Rectangle {
            id: card
            anchors.fill: parent
            visible: !host.phoneHost
            radius: Style.radius
            gradient: Gradient {
                GradientStop { position: 0; color: Style.surfaceActive }
                GradientStop { position: 1; color: Style.surface }
            }
            border.color: "#33FFFFFF"
            border.width: 2

            Rectangle {
                id: adMark
                anchors.left: parent.left
                anchors.leftMargin: 32
                anchors.verticalCenter: parent.verticalCenter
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
                anchors.left: adMark.right
                anchors.leftMargin: 28
                anchors.right: parent.right
                anchors.rightMargin: closeButton.width + 32
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Text {
                    width: parent.width
                    text: qsTr("Advertisement")
                    elide: Text.ElideRight
                    font.family: Style.font
                    font.pixelSize: Style.caption
                    font.bold: true
                    color: Style.text
                }
                Text {
                    width: parent.width
                    text: qsTr("An interstitial advert shows here on the phone.")
                    elide: Text.ElideRight
                    font.family: Style.font
                    font.pixelSize: Style.small - 4
                    color: Style.textSecondary
                }
            }
            // What is left of the card's time.
            Rectangle {
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.leftMargin: Style.radius
                anchors.bottomMargin: 8
                height: 6
                radius: 3
                color: Style.accentBright
                width: (parent.width - 2 * Style.radius) * (1 - Math.min(1, interstitial.progress))
            }
        }

        IconButton {
            id: closeButton
            objectName: "Host/Interstitial/Close"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: host.phoneHost ? Style.margin : (parent.height - height) / 2
            picture: "icon_close"
            diameter: host.phoneHost ? Style.touch : 104
            visible: interstitial.wait === 0
            onClicked: interstitial.close()
        }
    }

    // Rewarded video: a countdown to the reward; closing early forfeits it.
    Rectangle {
        id: rewarded
        objectName: "Host/Rewarded"

        property int remaining: 0
        property int length: 1

        function open(seconds) {
            length = Math.max(1, seconds)
            remaining = length
            visible = true
            countdown.restart()
        }
        function finish() {
            countdown.stop()
            visible = false
            if (remaining === 0)
                host.rewardWatched()
            else
                host.rewardSkipped()
        }

        z: 30
        anchors.fill: parent
        visible: false
        color: Qt.rgba(Style.backgroundDeep.r, Style.backgroundDeep.g, Style.backgroundDeep.b, 0.98)
        MouseArea { anchors.fill: parent }

        Timer {
            id: countdown
            interval: 1000
            repeat: true
            onTriggered: {
                rewarded.remaining = Math.max(0, rewarded.remaining - 1)
                if (rewarded.remaining === 0)
                    stop()
            }
        }

        Column {
            anchors.centerIn: parent
            spacing: Style.margin * 1.5

            AdvertCard {
                anchors.horizontalCenter: parent.horizontalCenter
                heading: qsTr("Rewarded video")
                words: rewarded.remaining > 0 ? qsTr("Watch to the end to unlock your reward.")
                                         : qsTr("Thanks for watching!")
                progress: 1 - rewarded.remaining / rewarded.length
            }
            Text {
                objectName: "Host/Rewarded/Countdown"
                anchors.horizontalCenter: parent.horizontalCenter
                text: rewarded.remaining > 0 ? qsTr("Reward in %1 s").arg(rewarded.remaining) : qsTr("Reward earned")
                font.family: Style.font
                font.pixelSize: Style.body
                font.bold: true
                color: rewarded.remaining > 0 ? Style.textSecondary : Style.accentBright
            }
            TextButton {
                objectName: "Host/Rewarded/Close"
                anchors.horizontalCenter: parent.horizontalCenter
                text: rewarded.remaining > 0 ? qsTr("Close video") : qsTr("Collect reward")
                normalColor: rewarded.remaining > 0 ? Style.surfaceRaised : Style.accent
                onClicked: rewarded.finish()
            }
        }
    }

    // Rating dialog.
    Rectangle {
        id: rating
        objectName: "Host/Rating"

        property int stars: 0

        z: 25
        anchors.fill: parent
        visible: false
        color: Style.scrim
        onVisibleChanged: if (visible) stars = 0
        MouseArea { anchors.fill: parent }

        Rectangle {
            anchors.centerIn: parent
            width: parent.width - 2 * Style.margin
            height: ratingColumn.implicitHeight + 2 * Style.margin
            radius: Style.radius
            color: Style.surface

            Column {
                id: ratingColumn
                anchors.fill: parent
                anchors.margins: Style.margin
                spacing: Style.margin

                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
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
                    text: qsTr("Tap a star to rate the app.")
                    font.family: Style.font
                    font.pixelSize: Style.caption
                    color: Style.textSecondary
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 12
                    Repeater {
                        model: 5
                        IconButton {
                            required property int index
                            objectName: "Host/Rating/Star" + (index + 1)
                            picture: index < rating.stars ? "icon_star" : "icon_star_outline"
                            color: "#F2B705"
                            normalColor: "transparent"
                            iconScale: 0.7
                            onClicked: rating.stars = index + 1
                        }
                    }
                }
                Row {
                    anchors.right: parent.right
                    spacing: Style.gap
                    TextButton {
                        objectName: "Host/Rating/Later"
                        text: qsTr("Not now")
                        normalColor: Style.surfaceRaised
                        onClicked: rating.visible = false
                    }
                    TextButton {
                        objectName: "Host/Rating/Rate"
                        text: qsTr("Rate")
                        enabled: rating.stars > 0
                        onClicked: {
                            rating.visible = false
                            host.showToast(qsTr("Thanks for rating!"))
                        }
                    }
                }
            }
        }
    }
}
