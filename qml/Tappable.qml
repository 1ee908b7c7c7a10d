import QtQuick

// Something a finger or the mouse presses: raises clicked() on a tap inside it.
Item {
    id: tappable

    readonly property alias pressed: area.pressed
    readonly property alias hovered: area.containsMouse

    signal clicked()

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: tappable.clicked()
    }
}
