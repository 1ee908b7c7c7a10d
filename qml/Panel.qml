import QtQuick

// A screen panel moved on and off screen by its triggers: "In" slides it in from the right
// and "Out" away to the left, "Up" raises it from below and "Down" lowers it away, "FadeIn"
// and "FadeOut" fade it. A docked panel, beside another on a wide screen, stays where it is
// whatever its triggers say; they still tell which panel the behaviour has in front.
Animated {
    id: panel

    property bool docked: false

    width: Style.designWidth
    height: Style.designHeight
    visible: docked
    onTriggered: name => state = name

    states: [
        State { name: "In"; PropertyChanges { target: panel; visible: true; x: 0; y: 0; opacity: 1 } },
        State { name: "Up"; PropertyChanges { target: panel; visible: true; x: 0; y: 0; opacity: 1 } },
        State { name: "FadeIn"; PropertyChanges { target: panel; visible: true; x: 0; y: 0; opacity: 1 } },
        State { name: "Out"; PropertyChanges { target: panel; visible: panel.docked; x: panel.docked ? 0 : -panel.width; y: 0 } },
        State { name: "Down"; PropertyChanges { target: panel; visible: panel.docked; x: 0; y: panel.docked ? 0 : panel.height } },
        State { name: "FadeOut"; PropertyChanges { target: panel; visible: panel.docked; opacity: panel.docked ? 1 : 0 } }
    ]

    transitions: [
        Transition {
            from: "*"; to: "In"
            enabled: !panel.docked && (!panel.opensAtOnce || panel.shownBefore)
            SequentialAnimation {
                PropertyAction { property: "visible"; value: true }
                PropertyAction { property: "y"; value: 0 }
                PropertyAction { property: "opacity"; value: 1 }
                NumberAnimation { property: "x"; from: panel.width; to: 0; duration: Style.slide; easing.type: Easing.OutCubic }
            }
        },
        Transition {
            from: "*"; to: "Up"
            enabled: !panel.docked
            SequentialAnimation {
                PropertyAction { property: "visible"; value: true }
                PropertyAction { property: "x"; value: 0 }
                PropertyAction { property: "opacity"; value: 1 }
                NumberAnimation { property: "y"; from: panel.height; to: 0; duration: Style.slide; easing.type: Easing.OutCubic }
            }
        },
        Transition {
            from: "*"; to: "FadeIn"
            enabled: !panel.docked
            SequentialAnimation {
                PropertyAction { property: "visible"; value: true }
                PropertyAction { properties: "x,y"; value: 0 }
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Style.quick; easing.type: Easing.OutQuad }
            }
        },
        Transition {
            from: "*"; to: "Out"
            enabled: !panel.docked
            SequentialAnimation {
                NumberAnimation { property: "x"; to: -panel.width; duration: Style.slide; easing.type: Easing.InCubic }
                PropertyAction { property: "visible"; value: false }
            }
        },
        Transition {
            from: "*"; to: "Down"
            enabled: !panel.docked
            SequentialAnimation {
                NumberAnimation { property: "y"; to: panel.height; duration: Style.slide; easing.type: Easing.InCubic }
                PropertyAction { property: "visible"; value: false }
            }
        },
        Transition {
            from: "*"; to: "FadeOut"
            enabled: !panel.docked
            SequentialAnimation {
                NumberAnimation { property: "opacity"; to: 0; duration: Style.quick; easing.type: Easing.InQuad }
                PropertyAction { property: "visible"; value: false }
            }
        }
    ]

    // The home panel: the app opens on it at once, without sliding it in.
    property bool opensAtOnce: false
    property bool shownBefore: false
    onVisibleChanged: if (visible) Qt.callLater(() => shownBefore = true)
}
