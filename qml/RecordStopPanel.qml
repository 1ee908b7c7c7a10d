import QtQuick

// The review of a take, a card over the app: the take plays with its music while the voice
// and music volumes and the voice's timing against the music are set, then saved. Also opens
// on a saved recording to set it again.
Panel {
    id: panel

    objectName: "RecordStop"

    // A caption with an icon on the left and the setting's value on the right; a drawn glyph
    // may stand in for the icon.
    component Caption: Item {
        property alias text: name.text
        property alias value: figure.text
        property alias picture: icon.name
        default property alias glyph: iconBack.data

        width: parent.width
        height: 84

        Rectangle {
            id: iconBack
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: 80
            height: 80
            radius: 40
            color: Style.accentSoft
            Icon {
                id: icon
                anchors.centerIn: parent
                width: 48
                height: 48
                visible: name !== ""
                color: Style.accentBright
            }
        }
        Text {
            id: name
            anchors.left: iconBack.right
            anchors.leftMargin: 28
            anchors.right: figure.left
            anchors.rightMargin: Style.gap
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            font.family: Style.font
            font.pixelSize: Style.body - 4
            color: Style.text
        }
        Text {
            id: figure
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            font.family: Style.font
            font.pixelSize: Style.body - 4
            font.bold: true
            color: Style.accentBright
        }
    }

    // While the card is in front the arrow keys step the voice's timing, 10 ms a press and
    // 1 ms with Shift. A step is taken as it is (the behaviour lets the slider snap to the middle
    // only under a drag, told by "Stepping"), so that fine steps can leave 0.
    function stepCorrection(ms) {
        const next = Math.max(correction.from, Math.min(correction.to,
                              Math.round(correction.value * 1000 + ms) / 1000))
        setBool("Stepping", true)
        correction.value = next
        setBool("Stepping", false)
    }

    onVisibleChanged: if (visible) forceActiveFocus()
    Keys.onPressed: event => {
        if (question.visible || (event.key !== Qt.Key_Left && event.key !== Qt.Key_Right))
            return
        const ms = event.modifiers & Qt.ShiftModifier ? 1 : 10
        stepCorrection(event.key === Qt.Key_Left ? -ms : ms)
        event.accepted = true
    }

    function percent(value) {
        return qsTr("%1 %").arg(Math.round(value * 100))
    }

    // Seconds as whole milliseconds with their sign: "+120 ms", "−40 ms", "0 ms".
    function milliseconds(seconds) {
        const ms = Math.round(seconds * 1000)
        return ms > 0 ? qsTr("+%1 ms").arg(ms) : ms < 0 ? qsTr("−%1 ms").arg(-ms) : qsTr("0 ms")
    }

    Rectangle {
        anchors.fill: parent
        color: Style.scrim
        // Taps beside the card stay on the review.
        MouseArea { anchors.fill: parent }
    }

    Rectangle {
        id: card
        anchors.centerIn: parent
        width: parent.width - 2 * Style.margin
        height: content.implicitHeight + 2 * Style.margin
        radius: Style.radius * 1.5
        color: Style.surface
        border.color: Style.divider
        border.width: 2
        // The card rises a little as the review fades in.
        transform: Translate { y: (1 - panel.opacity) * 80 }

        MouseArea { anchors.fill: parent }

        Column {
            id: content
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Style.margin
            spacing: Style.gap

            Item {
                width: parent.width
                height: 152

                Text {
                    objectName: "RecordStop/Title"
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.right: close.left
                    anchors.rightMargin: Style.gap
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    font.family: Style.font
                    font.pixelSize: Style.title
                    font.bold: true
                    color: Style.text
                }
                IconButton {
                    id: close
                    objectName: "RecordStop/Close"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    picture: "icon_close"
                }
            }

            Text {
                width: parent.width
                leftPadding: 8
                rightPadding: 8
                wrapMode: Text.WordWrap
                lineHeight: 1.15
                text: qsTr("Your take plays with its music. Set the voice and the music, and move the voice in time if it runs ahead or behind.")
                font.family: Style.font
                font.pixelSize: Style.small + 2
                color: Style.textSecondary
            }

            // How well the take follows the melody: its figure, and a bar per line of the words.
            Item {
                width: parent.width
                height: visible ? 150 : 0
                visible: score.text !== ""

                Text {
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.top: parent.top
                    text: qsTr("On the notes")
                    font.family: Style.font
                    font.pixelSize: Style.body - 4
                    color: Style.text
                }
                Text {
                    id: score
                    objectName: "RecordStop/Score"
                    anchors.right: parent.right
                    anchors.top: parent.top
                    font.family: Style.font
                    font.pixelSize: Style.body - 4
                    font.bold: true
                    color: Style.accentBright
                }
                Item {
                    id: lineBars
                    objectName: "RecordStop/ScoreLines"
                    property string text: ""
                    property color color: Style.accentBright
                    readonly property var figures: text === "" ? [] : text.split(" ")
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 64

                    Rectangle {
                        anchors.fill: parent
                        radius: 4
                        color: Style.surfacePressed
                    }
                    Row {
                        anchors.fill: parent
                        spacing: 4
                        Repeater {
                            model: lineBars.figures.length
                            Item {
                                width: (lineBars.width - (lineBars.figures.length - 1) * 4)
                                       / Math.max(1, lineBars.figures.length)
                                height: lineBars.height
                                Rectangle {
                                    readonly property string figure: lineBars.figures[index]
                                    anchors.bottom: parent.bottom
                                    width: parent.width
                                    height: figure === "-" ? 0
                                                           : Math.max(4, parent.height * Number(figure) / 100)
                                    radius: 2
                                    color: lineBars.color
                                }
                            }
                        }
                    }
                }
            }

            Item { width: 1; height: 8 }

            Column {
                width: parent.width
                Caption {
                    text: qsTr("Voice")
                    picture: "icon_mic"
                    value: panel.percent(voice.value)
                }
                VolumeSlider {
                    id: voice
                    objectName: "RecordStop/VolVocal"
                    trackColor: Style.surfacePressed
                    width: parent.width
                }
            }

            Column {
                width: parent.width
                Caption {
                    text: qsTr("Music")
                    picture: "icon_music"
                    value: panel.percent(music.value)
                }
                VolumeSlider {
                    id: music
                    objectName: "RecordStop/VolMusic"
                    trackColor: Style.surfacePressed
                    width: parent.width
                }
            }

            Rectangle { width: parent.width; height: 2; color: Style.divider }

            Column {
                width: parent.width
                Caption {
                    text: qsTr("Voice timing")
                    value: panel.milliseconds(correction.value)
                    ClockIcon {
                        anchors.centerIn: parent
                        width: 48
                        height: 48
                        color: Style.accentBright
                    }
                }
                Item {
                    width: parent.width
                    height: correction.height

                    // The middle of the bar: voice and music start together.
                    Rectangle {
                        anchors.horizontalCenter: correction.horizontalCenter
                        anchors.verticalCenter: parent.verticalCenter
                        width: 6
                        height: 56
                        radius: 3
                        color: Style.textMuted
                    }
                    VolumeSlider {
                        id: correction
                        objectName: "RecordStop/Correction"
                        trackColor: Style.surfacePressed
                        width: parent.width - reset.width - Style.gap
                        from: -1
                        to: 1
                        origin: 0
                        value: 0
                        stepSize: 0.01
                    }
                    // Voice and music together again.
                    TextButton {
                        id: reset
                        objectName: "RecordStop/Reset"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        implicitWidth: 120
                        text: "0"
                        normalColor: Style.surfaceRaised
                    }
                }
                Item {
                    width: correction.width
                    height: later.implicitHeight

                    Text {
                        id: later
                        anchors.left: parent.left
                        text: qsTr("◀ Voice later")
                        font.family: Style.font
                        font.pixelSize: Style.small - 2
                        color: Style.textSecondary
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTr("together")
                        font.family: Style.font
                        font.pixelSize: Style.small - 2
                        color: Style.textMuted
                    }
                    Text {
                        anchors.right: parent.right
                        text: qsTr("Voice earlier ▶")
                        font.family: Style.font
                        font.pixelSize: Style.small - 2
                        color: Style.textSecondary
                    }
                }
            }

            Item { width: 1; height: Style.gap }

            Row {
                width: parent.width
                spacing: Style.gap

                TextButton {
                    objectName: "RecordStop/Replay"
                    width: (parent.width - 2 * parent.spacing) / 3
                    text: qsTr("Play again")
                    normalColor: Style.surfaceRaised
                }
                // The take with its music into a sound file, as it plays now.
                TextButton {
                    objectName: "RecordStop/Export"
                    width: (parent.width - 2 * parent.spacing) / 3
                    text: qsTr("Export")
                    normalColor: Style.surfaceRaised
                }
                TextButton {
                    objectName: "RecordStop/Save"
                    width: (parent.width - 2 * parent.spacing) / 3
                    text: qsTr("Save")
                }
            }
        }
    }

    // Asked before a take that is not saved yet is thrown away.
    PopupCard {
        id: question
        objectName: "RecordStop/Question"

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("Discard this take?")
            font.family: Style.font
            font.pixelSize: Style.title
            font.bold: true
            color: Style.text
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("It has not been saved.")
            font.family: Style.font
            font.pixelSize: Style.small + 2
            color: Style.textSecondary
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Style.gap
            TextButton {
                objectName: "RecordStop/Question/Keep"
                text: qsTr("Keep")
                normalColor: Style.surfaceRaised
            }
            TextButton {
                objectName: "RecordStop/Question/Discard"
                text: qsTr("Discard")
                normalColor: Style.record
            }
        }
    }
}
