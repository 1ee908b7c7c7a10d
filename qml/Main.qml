import QtQuick
import QtQuick.Window

// The app's window: a phone screen of 1080 x 1920 design units, scaled to fit the window and
// centred on the theme's background, which fills the window; a desktop window, wide enough,
// gets a screen as wide as itself at the design's height. It starts on the loading scene;
// the home screen is made in the background and replaces it. What the host shows is above
// both.
Window {
    id: window

    // Adverts as a phone's host shows them: full screen, pausing the app while they cover it.
    property bool phoneHost: false

    // Raised by the back key when nothing on top of the app took it.
    signal backPressed()

    // Starts making the home screen, in the background, behind the loading scene.
    function loadHome() {
        home.active = true
    }
    // The home screen in place of the loading scene, which goes away.
    function showHome() {
        loading.active = false
        home.visible = true
    }
    // Makes the panels that are not on screen at start, once the song list is.
    function loadRest() {
        home.item.loadRest()
    }
    // Makes the host's adverts and rating dialog, once the loading scene is on screen.
    function loadDialogs() {
        host.loadDialogs()
    }

    width: 540
    height: 960
    minimumWidth: 270
    minimumHeight: 480
    color: Style.backgroundBottom
    title: qsTr("Karaoke")

    // The back key reaches this scope from whichever item has the focus, unless that item
    // takes the key itself.
    onActiveFocusItemChanged: if (!activeFocusItem) keys.forceActiveFocus()

    FocusScope {
        id: keys
        anchors.fill: parent
        focus: true
        Keys.onEscapePressed: back()
        Keys.onBackPressed: back()

        function back() {
            if (host.closeTopmost())
                return
            window.backPressed()
        }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Style.backgroundTop }
            GradientStop { position: 1; color: Style.backgroundBottom }
        }
    }

    // The palette: one invisible item per theme colour, named "Theme/" + the slot, which the
    // theme behaviours colour; each hands its colour to the style every screen reads.
    Repeater {
        model: Style.themeSlots
        Item {
            required property string modelData
            property color color: Style.palette[modelData]
            property string picture: ""
            property real fillAmount: 1
            objectName: "Theme/" + modelData
            visible: false
            onColorChanged: Style.setThemeColor(modelData, color)
        }
    }

    Loader {
        id: loading
        objectName: "Scene/Loading"
        anchors.fill: parent
        sourceComponent: LoadingScene {}
    }

    // While the host shows its banner, the screen makes room for it rather than letting it
    // cover the controls at its edge: the app's screens keep their layout above or below the
    // strip, the whole a little smaller.
    Item {
        id: screen
        objectName: "Screen"

        // The window's width in design units at the screen's height.
        readonly property real room: window.width * height / Math.max(1, window.height)
        readonly property bool wide: window.width >= Style.sideBySideWindow && room >= Style.sideBySideWidth

        width: wide ? room : Style.designWidth
        height: Style.designHeight + host.bannerRoom
        anchors.centerIn: parent
        scale: Math.min(window.width / width, window.height / height)
        clip: true

        Loader {
            id: home
            objectName: "Scene/Home"
            y: host.bannerAtTop ? host.bannerRoom : 0
            width: screen.width
            height: Style.designHeight
            active: false
            asynchronous: true
            visible: false
            // By its file, so that even the home screen's types load behind the loading scene
            // rather than before its first frame.
            source: "HomeScreen.qml"
        }
        // Over the panels of the home screen, below what the host shows, in the room the
        // home screen keeps for it. Made with the home screen, which alone shows it.
        Loader {
            id: notice
            x: Style.margin
            y: home.y + (home.item !== null ? home.item.noticeTop : 0)
            width: (home.item !== null ? home.item.listWidth : Style.designWidth) - 2 * Style.margin
            active: home.active
            // By its file, so that its types load behind the loading scene too.
            source: "SetupNotice.qml"
        }
        Binding {
            target: notice.item
            when: notice.item !== null
            property: "held"
            value: home.item !== null && home.item.tutorialShown
        }
        Binding {
            target: home.item
            when: home.item !== null
            property: "noticeRoom"
            value: notice.item !== null ? notice.item.room : 0
        }
        HostLayer {
            id: host
            phoneHost: window.phoneHost
            tutorialShown: home.item !== null && home.item.tutorialShown
        }
    }
    }
}
