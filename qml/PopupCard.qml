import QtQuick

// A card over the whole screen: a scrim that takes every tap outside the card, and the card
// in the middle, which fades and rises a little as it is shown. Shown and hidden by the
// scene, which writes `visible`.
Item {
    id: popup

    // The card's lines, top to bottom.
    default property alias content: column.data
    // A close button in the card's corner, as `closeName`, when that is set.
    property string closeName: ""

    width: Style.designWidth
    height: Style.designHeight
    visible: false

    onVisibleChanged: if (visible) rise.restart()

    Rectangle {
        anchors.fill: parent
        color: Style.scrim
        MouseArea { anchors.fill: parent }
    }

    Rectangle {
        id: card
        anchors.centerIn: parent
        width: parent.width - 2 * Style.margin
        height: column.implicitHeight + 2 * Style.margin
        radius: Style.radius
        color: Style.surface
        border.color: Style.accent
        border.width: 3
        transform: Translate { id: lift; y: 0 }

        MouseArea { anchors.fill: parent }

        ParallelAnimation {
            id: rise
            NumberAnimation { target: card; property: "opacity"; from: 0; to: 1; duration: Style.quick }
            NumberAnimation { target: lift; property: "y"; from: 80; to: 0; duration: Style.quick; easing.type: Easing.OutCubic }
        }

        IconButton {
            visible: popup.closeName !== ""
            objectName: popup.closeName
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Style.gap
            picture: "icon_close"
            diameter: 112
        }

        Column {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Style.margin
            spacing: Style.margin
        }
    }
}
