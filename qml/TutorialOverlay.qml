import QtQuick

// A first-run tutorial: a scrim that fills in from the top, then two hints one after the
// other. Starts hidden (scale 0, nothing filled); the tutorial behaviour tweens scale, fill
// and the scrim's opacity. Hints point at a spot of the panel given in design units.
Item {
    id: overlay

    property color color: Style.scrim
    property real fillAmount: 0
    property string picture: ""

    property string firstHint
    property string secondHint
    property point firstSpot
    property point secondSpot

    readonly property bool shown: visible

    anchors.fill: parent
    scale: 0
    // Qt still hands input to an item scaled to nothing, and its software renderer cannot
    // draw one scaled to almost nothing; a hidden item has neither trouble.
    visible: scale > 0.05

    // Taps on the scrim stay on the tutorial.
    MouseArea { anchors.fill: parent }

    Item {
        anchors.left: parent.left
        anchors.right: parent.right
        height: parent.height * overlay.fillAmount
        clip: true
        // The scrim never darkens past the design's tint: the closing sequence raises its
        // opacity to full just before it shrinks away, which would flash the screen black.
        Rectangle {
            width: overlay.width
            height: overlay.height
            color: Qt.rgba(overlay.color.r, overlay.color.g, overlay.color.b,
                           Math.min(overlay.color.a, Style.scrim.a))
        }
    }

    Hint {
        objectName: overlay.objectName + "/Pop1"
        text: overlay.firstHint
        spot: overlay.firstSpot
        buttonName: overlay.objectName + "/Pop1/Next"
        buttonText: qsTr("Next")
    }
    Hint {
        objectName: overlay.objectName + "/Pop2"
        text: overlay.secondHint
        spot: overlay.secondSpot
        buttonName: overlay.objectName + "/Pop2/Close"
        buttonText: qsTr("Got it")
    }
}
