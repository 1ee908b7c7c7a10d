import QtQuick

// What the host activity shows over the app on the desktop: toasts, a banner strip, an
// interstitial advert, a rewarded video watched to the end or closed early, and the rating
// dialog.
Item {
    id: host

    objectName: "Host"
    anchors.fill: parent

    // As on a phone, whose host shows adverts in an activity of their own over the app.
    property bool phoneHost: false
    // A tutorial on screen, which an advert card must not hide.
    property bool tutorialShown: false

    // The banner's strip at the screen's edge, kept from the first frame on whether the banner
    // shows or not, so that the app's screens never shrink when it comes; and its edge.
    readonly property real bannerRoom: banner.height
    readonly property bool bannerAtTop: banner.atTop
    // Where the strip starts.
    readonly property real stripTop: bannerAtTop ? 0 : height - bannerRoom

    // While the phone's interstitial covers the app, which pauses under it.
    readonly property bool appCovered: dialogs.item !== null && dialogs.item.interstitial.covering
    // While the host shows something over the app that takes every tap and key.
    readonly property bool dialogShown: appCovered ||
        (dialogs.item !== null && (dialogs.item.rewarded.visible || dialogs.item.rating.visible))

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
    function closeInterstitial() {
        dialogs.item.interstitial.close()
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
        dialogs.setSource("HostDialogs.qml", {"host": host})
    }

    // Toast: fades in, stays, fades out.
    Rectangle {
        id: toast
        objectName: "Host/ToastCard"
        anchors.horizontalCenter: parent.horizontalCenter
        // Low on the screen, over the banner's strip, so that it hides no row of the list, and
        // above the strip while the advert card is in it; above whatever else the host shows,
        // as a phone's toasts are.
        readonly property bool cardBelow: !host.phoneHost && !host.bannerAtTop &&
                                          dialogs.item !== null && dialogs.item.interstitial.visible
        y: (cardBelow ? host.stripTop : parent.height) - Style.margin - 104 - height / 2
        z: 30
        width: Math.min(parent.width - 2 * Style.margin, toastText.implicitWidth + 2 * Style.margin + 16)
        height: toastText.implicitHeight + 56
        radius: height / 2
        color: Qt.rgba(Style.surfaceRaised.r, Style.surfaceRaised.g, Style.surfaceRaised.b, 0.95)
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

        // Made when the banner first comes, so that its words cost the first frame nothing.
        Loader {
            anchors.centerIn: parent
            active: banner.visible
            sourceComponent: bannerContent
        }
        Component {
            id: bannerContent
            Row {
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
    }

    Loader {
        id: dialogs
        anchors.fill: parent
        z: 20
    }
}
