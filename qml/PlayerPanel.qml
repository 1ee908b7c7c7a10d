import QtQuick

// The player: the song's title and artist, the lyric window, play and stop, next and
// previous, the music volume and the record button.
Panel {
    id: panel

    objectName: "Player"

    readonly property string songTitle: title.text
    readonly property string songArtist: artist.text
    readonly property bool tutorialShown: tutorial.shown

    // Translucent, so that the theme's moving background goes on behind the song; the song
    // list has left the screen by then.
    Rectangle {
        id: backdrop
        readonly property real veil: 0.6
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(Style.backgroundGlow.r, Style.backgroundGlow.g, Style.backgroundGlow.b, backdrop.veil) }
            GradientStop { position: 0.55; color: Qt.rgba(Style.backgroundTop.r, Style.backgroundTop.g, Style.backgroundTop.b, backdrop.veil) }
            GradientStop { position: 1; color: Qt.rgba(Style.backgroundDeep.r, Style.backgroundDeep.g, Style.backgroundDeep.b, backdrop.veil) }
        }
    }

    Item {
        id: topBar
        width: parent.width
        height: 200

        IconButton {
            objectName: "Player/Down"
            anchors.left: parent.left
            anchors.leftMargin: Style.margin
            anchors.verticalCenter: parent.verticalCenter
            picture: "icon_down"
            iconScale: 0.56
        }
        // "Now playing", or while a take runs "Recording" in red with the take's time below.
        Column {
            anchors.centerIn: parent
            spacing: 4

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 16

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: recordTime.visible
                    width: 24
                    height: 24
                    radius: 12
                    color: Style.record
                }
                Text {
                    objectName: "Player/Header"
                    text: qsTr("Now playing")
                    font.family: Style.font
                    font.pixelSize: Style.small
                    font.letterSpacing: 6
                    font.bold: true
                    font.capitalization: Font.AllUppercase
                    color: recordTime.visible ? Style.record : Style.textSecondary
                }
            }
            Text {
                id: recordTime
                objectName: "Player/RecordTime"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: false
                text: "0:00"
                font.family: Style.font
                font.pixelSize: Style.caption + 8
                font.bold: true
                color: Style.text
            }
        }
        IconButton {
            objectName: "Player/Back"
            anchors.right: parent.right
            anchors.rightMargin: Style.margin
            anchors.verticalCenter: parent.verticalCenter
            picture: "icon_list"
        }
    }

    Disc {
        id: disc
        objectName: "Player/Disc"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 236
        width: 500
        height: 500
    }

    Column {
        id: names
        y: disc.y + disc.height + 56
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Style.margin
        anchors.rightMargin: Style.margin
        spacing: 12

        Text {
            id: title
            objectName: "Player/Title"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.family: Style.font
            font.pixelSize: Style.title + 4
            font.bold: true
            color: Style.text
        }
        Text {
            id: artist
            objectName: "Player/Artist"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.family: Style.font
            font.pixelSize: Style.caption + 4
            color: Style.textSecondary
        }
    }

    Rectangle {
        id: lyricCard
        anchors.top: names.bottom
        anchors.topMargin: 40
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Style.margin
        anchors.rightMargin: Style.margin
        height: 452
        radius: Style.radius
        color: Style.lyricCard
        border.color: Style.divider
        border.width: 2

        Equalizer {
            objectName: "Player/Equalizer"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 28
            width: 76
            height: 44
            bars: 4
            color: Style.accent
        }

        // The sung words glow: soft copies of them around the words, behind the words
        // themselves, so the part already sung reads as lit beside the white words to come.
        // Drawn once into a layer of its own each time the words change, not at every frame.
        Item {
            anchors.fill: parent
            layer.enabled: true
            Repeater {
                model: [Qt.point(-3, 0), Qt.point(3, 0), Qt.point(0, -3), Qt.point(0, 3),
                        Qt.point(-8, 0), Qt.point(8, 0), Qt.point(0, -8), Qt.point(0, 8),
                        Qt.point(-6, -6), Qt.point(6, 6), Qt.point(-6, 6), Qt.point(6, -6)]
                Text {
                    required property point modelData
                    x: lyrics.x + modelData.x
                    y: lyrics.y + modelData.y
                    width: lyrics.width
                    height: lyrics.height
                    text: lyrics.glowText
                    textFormat: Text.RichText
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font: lyrics.font
                    lineHeight: lyrics.lineHeight
                    opacity: Math.abs(modelData.x) + Math.abs(modelData.y) > 3 ? 0.1 : 0.4
                    clip: true
                }
            }
        }

        Text {
            id: lyrics
            objectName: "Player/Lyrics"

            // The sung part in a brighter tint of its colour and the rest invisible, in the
            // same layout as the words.
            readonly property string glowText: {
                const sung = /^<font color="(#[0-9a-fA-F]{6})">/.exec(text)
                if (!sung)
                    return ""
                const glow = Qt.lighter(sung[1], 1.8)
                return text.replace(/<font color="#[0-9a-fA-F]{6}">/g, '<font color="transparent">')
                           .replace(/^<font color="transparent">/, '<font color="' + glow + '">')
            }

            anchors.fill: parent
            anchors.margins: Style.margin
            anchors.topMargin: 64
            textFormat: Text.RichText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: Style.font
            font.pixelSize: 50
            font.bold: true
            lineHeight: 1.18
            color: Style.text
            clip: true
        }
    }

    Row {
        id: transport
        anchors.top: lyricCard.bottom
        anchors.topMargin: 56
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 72

        IconButton {
            objectName: "Player/Previous"
            anchors.verticalCenter: parent.verticalCenter
            picture: "icon_prev"
            diameter: 148
        }
        IconButton {
            objectName: "Player/Play"
            anchors.verticalCenter: parent.verticalCenter
            picture: "icon_play"
            diameter: 212
            iconScale: 0.44
            normalColor: Style.accent
            pressedColor: Qt.darker(Style.accent, 1.3)
        }
        IconButton {
            objectName: "Player/Next"
            anchors.verticalCenter: parent.verticalCenter
            picture: "icon_next"
            diameter: 148
        }
    }

    Item {
        anchors.top: transport.bottom
        anchors.topMargin: 48
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Style.margin
        anchors.rightMargin: Style.margin
        height: 160

        Icon {
            id: speaker
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: 72
            height: 72
            name: "icon_volume"
            color: Style.textSecondary
        }

        VolumeSlider {
            objectName: "Player/Volume"
            anchors.left: speaker.right
            anchors.leftMargin: Style.gap
            anchors.right: record.left
            anchors.rightMargin: Style.margin
            anchors.verticalCenter: parent.verticalCenter
        }

        // A red microphone at rest. During a take the behaviour turns the icon white and red
        // once a second; while it is white the button fills with red, so the blink shows from
        // across the room.
        IconButton {
            id: record
            objectName: "Player/Record"

            readonly property bool lit: color.r > 0.9 && color.g > 0.9 && color.b > 0.9

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            picture: "icon_mic"
            diameter: 156
            color: "#FF0000"
            normalColor: lit ? Style.record : "#33E5484D"
            highlightedColor: lit ? Qt.lighter(Style.record, 1.1) : "#44E5484D"
            pressedColor: lit ? Qt.darker(Style.record, 1.2) : "#55E5484D"
        }
    }

    TutorialOverlay {
        id: tutorial
        objectName: "Player/SceneTutorrialPlayer"
        firstHint: qsTr("The words of the song light up here as you sing. Tap the red microphone button below to record yourself singing with the song.")
        firstSpot: Qt.point(540, 1240)
        secondHint: qsTr("Slide the player down to pick another song; the music keeps playing.")
        secondSpot: Qt.point(116, 100)
    }
}
