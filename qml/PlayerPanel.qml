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
                    color: recordTime.visible ? Style.record : Style.backgroundTextSecondary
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
            color: Style.backgroundText
        }
        Text {
            id: artist
            objectName: "Player/Artist"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.family: Style.font
            font.pixelSize: Style.caption + 4
            color: Style.backgroundTextSecondary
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
            id: equalizer
            objectName: "Player/Equalizer"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 28
            width: 76
            height: 44
            bars: 4
            color: Style.accent
        }

        // The lyric window as the behaviour writes it, as Qt rich text in the colours of the
        // words sung and to come; `words` draws it. The window's lines lie below the bars.
        Item {
            id: lyrics
            objectName: "Player/Lyrics"

            property string text: ""
            property color color: Style.text
            readonly property int textFormat: Text.RichText

            anchors.fill: parent
            anchors.margins: Style.margin
            anchors.topMargin: equalizer.y + equalizer.height + Style.gap

            // Each colour at the lightness that reads on the card, in its own hue, and the
            // font as large as lets every line of the window show whole: a window whose lines
            // wrap gets a smaller font, down to one still read across a room.
            Text {
                id: words
                anchors.fill: parent
                text: Style.readableMarkup(lyrics.text, Style.lyricCard)
                textFormat: Text.StyledText
                wrapMode: Text.Wrap
                fontSizeMode: Text.Fit
                minimumPixelSize: 34
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: Style.font
                font.pixelSize: 50
                font.bold: true
                color: Style.readableOn(lyrics.color, Style.lyricCard)
            }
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
