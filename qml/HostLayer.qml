import QtQuick

// What the host activity shows over the app on the desktop: toasts, a banner strip, an
// interstitial the user closes, a rewarded video watched to the end or closed early, and the
// rating dialog.
Item {
    id: host

    objectName: "Host"
    anchors.fill: parent

    signal rewardWatched()
    signal rewardSkipped()

    // A new toast takes the place of the one on screen, so a message always comes at once.
    function showToast(text) {
        toastText.text = text
        toastRun.restart()
    }
    function showBanner(atTop) {
        banner.atTop = atTop
        banner.shown = true
    }
    function hideBanner() {
        banner.shown = false
    }
    function showInterstitial() {
        dialogs.item.interstitial.open()
    }
    function showRewarded(seconds) {
        dialogs.item.rewarded.open(seconds)
    }
    function showRating() {
        dialogs.item.rating.visible = true
    }
    // The back key closes what the host shows on top; false when nothing was open.
    function closeTopmost() {
        return dialogs.item !== null && dialogs.item.closeTopmost()
    }
    // Makes the adverts and the rating dialog, which are never on screen at start.
    function loadDialogs() {
        dialogs.active = true
    }

    // Toast: fades in, stays, fades out.
    Rectangle {
        id: toast
        objectName: "Host/ToastCard"
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height - 300 - height
        z: 10
        width: Math.min(parent.width - 2 * Style.margin, toastText.implicitWidth + 2 * Style.margin + 16)
        height: toastText.implicitHeight + 56
        radius: height / 2
        color: "#F2222E36"
        border.color: "#33FFFFFF"
        border.width: 2
        opacity: 0
        visible: opacity > 0

        Text {
            id: toastText
            objectName: "Host/Toast"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, host.width - 4 * Style.margin)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.family: Style.font
            font.pixelSize: Style.caption
            color: Style.text
        }

        SequentialAnimation {
            id: toastRun
            NumberAnimation { target: toast; property: "opacity"; to: 1; duration: 160 }
            PauseAnimation { duration: 2400 }
            NumberAnimation { target: toast; property: "opacity"; to: 0; duration: 320 }
        }
    }

    // Banner strip.
    Rectangle {
        id: banner
        objectName: "Host/Banner"

        property bool atTop: false
        property bool shown: false

        z: 5
        width: parent.width
        height: 168
        y: atTop ? (shown ? 0 : -height) : (shown ? parent.height - height : parent.height)
        visible: shown || y > -height && y < parent.height
        color: "#E6F4F6F8"
        Behavior on y { NumberAnimation { duration: Style.slide; easing.type: Easing.OutCubic } }

        Row {
            anchors.centerIn: parent
            spacing: Style.gap
            Rectangle {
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
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Banner advert placeholder")
                font.family: Style.font
                font.pixelSize: Style.caption
                color: "#2B3A44"
            }
        }
    }

    Loader {
        id: dialogs
        anchors.fill: parent
        z: 20
        active: false
        sourceComponent: Item {
            readonly property alias interstitial: interstitial
            readonly property alias rewarded: rewarded
            readonly property alias rating: rating

            function closeTopmost() {
                if (rating.visible) { rating.visible = false; return true }
                if (rewarded.visible) { rewarded.finish(); return true }
                if (interstitial.visible) { interstitial.visible = false; return true }
                return false
            }

        // Interstitial: covers the app until the user closes it.
        Rectangle {
            id: interstitial
            objectName: "Host/Interstitial"

            property int wait: 0

            function open() {
                wait = 1
                visible = true
                interstitialWait.restart()
            }

            z: 20
            anchors.fill: parent
            visible: false
            color: "#F0050A0E"
            MouseArea { anchors.fill: parent }

            Timer {
                id: interstitialWait
                interval: 1000
                onTriggered: interstitial.wait = 0
            }

            AdvertCard {
                anchors.centerIn: parent
                heading: qsTr("Advertisement")
                words: qsTr("An interstitial advert shows here on the phone.")
            }

            IconButton {
                objectName: "Host/Interstitial/Close"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: Style.margin
                picture: "icon_close"
                visible: interstitial.wait === 0
                onClicked: interstitial.visible = false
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
            color: "#FA03070A"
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
    }
}
