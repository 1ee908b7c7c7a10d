import QtQuick

// The player: the song's title and artist, the lyric window with the melody's guide above its
// words, play and stop, next and previous, the music volume and the record button.
Panel {
    id: panel

    objectName: "Player"

    readonly property string songTitle: title.text
    readonly property string songArtist: artist.text
    readonly property bool tutorialShown: tutorial.shown
    // Docked beside the song list: no song chosen yet, or one chosen while the behaviour has
    // another panel in front, when the words do not follow the song.
    readonly property bool idle: docked && title.text === ""
    property bool resting: false

    // A tap on the resting player, to bring it in front.
    signal followAsked()

    // Sends the player behind the song list, as its back button does.
    function leave() {
        back.clicked()
    }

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
            visible: !panel.docked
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
            id: back
            objectName: "Player/Back"
            visible: !panel.docked
            anchors.right: parent.right
            anchors.rightMargin: Style.margin
            anchors.verticalCenter: parent.verticalCenter
            picture: "icon_list"
        }
    }

    // On a phone the disc above the names; docked, a smaller disc beside them, so that the
    // lyric window takes the height.
    // Where the set-up notice may lie while the player is in front on a phone: over the disc,
    // above the names.
    readonly property real noticeTop: disc.y

    Disc {
        id: disc
        objectName: "Player/Disc"
        x: panel.docked ? 2 * Style.margin : (parent.width - width) / 2
        y: 236
        width: panel.docked ? 360 : 420
        height: width
    }

    Column {
        id: names
        y: panel.docked ? disc.y + (disc.height - height) / 2 : disc.y + disc.height + 56
        anchors.left: panel.docked ? disc.right : parent.left
        anchors.right: parent.right
        anchors.leftMargin: panel.docked ? 2 * Style.margin : Style.margin
        anchors.rightMargin: panel.docked ? 2 * Style.margin : Style.margin
        spacing: 12

        Text {
            id: title
            objectName: "Player/Title"
            width: parent.width
            horizontalAlignment: panel.docked ? Text.AlignLeft : Text.AlignHCenter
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
            horizontalAlignment: panel.docked ? Text.AlignLeft : Text.AlignHCenter
            elide: Text.ElideRight
            font.family: Style.font
            font.pixelSize: Style.caption + 4
            color: Style.backgroundTextSecondary
        }
        // The time the song has left at the tempo chosen.
        Text {
            objectName: "Player/TimeLeft"
            width: parent.width
            horizontalAlignment: panel.docked ? Text.AlignLeft : Text.AlignHCenter
            font.family: Style.font
            font.pixelSize: Style.small
            color: Style.backgroundTextSecondary
        }
    }

    // The lyric window: a phone's card, or docked all the height the controls below leave,
    // its words larger as the card grows.
    Rectangle {
        id: lyricCard
        readonly property int phoneHeight: 452
        readonly property real below: transport.anchors.topMargin + transport.height
                                      + controls.anchors.topMargin + controls.height
                                      + tuning.anchors.topMargin + tuning.height + Style.gap
        readonly property real growth: panel.docked
            ? Math.max(1, Math.min(2, width / (Style.designWidth - 2 * Style.margin), height / phoneHeight))
            : 1
        anchors.top: panel.docked ? disc.bottom : names.bottom
        anchors.topMargin: panel.docked ? 56 : 40
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Style.margin
        anchors.rightMargin: Style.margin
        height: panel.docked ? Math.max(phoneHeight, panel.height - y - below) : phoneHeight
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

        // The pitch line while a take runs: the melody's next notes as bars and the voice as a
        // line, as the behaviour lays them out from 0 to 1 (see recording/PitchLine.h). A new
        // drawing is shown on the decorations' clock, with the turning record's frames, and
        // only when its text changed.
        Canvas {
            id: pitchLine
            objectName: "Player/PitchLine"

            property string text: ""
            property color color: Style.accentBright
            property bool stale: false

            // Below the guide's pill and the equaliser, so that neither covers the bars.
            visible: false
            anchors.top: guide.bottom
            anchors.topMargin: Style.gap
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 28
            anchors.rightMargin: 28
            height: 128
            onTextChanged: stale = true
            onVisibleChanged: {
                Style.dancers += visible ? 1 : -1
                if (visible)
                    requestPaint()
            }
            Component.onDestruction: if (visible) Style.dancers -= 1

            Connections {
                target: Style.decorationClock
                enabled: pitchLine.visible
                function onTriggered() {
                    if (pitchLine.stale) {
                        pitchLine.stale = false
                        pitchLine.requestPaint()
                    }
                }
            }

            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                const parts = text.split("/")
                const bar = 14
                const y = value => (1 - Number(value)) * (height - bar) + bar / 2
                ctx.fillStyle = Qt.rgba(Style.accent.r, Style.accent.g, Style.accent.b, 0.55)
                for (const item of (parts[0] || "").split(";")) {
                    const v = item.split(",")
                    if (v.length === 3)
                        ctx.fillRect(Number(v[0]) * width, y(v[2]) - bar / 2,
                                     Math.max(2, (Number(v[1]) - Number(v[0])) * width), bar)
                }
                ctx.strokeStyle = color
                ctx.lineWidth = 6
                ctx.lineCap = "round"
                ctx.lineJoin = "round"
                for (const piece of (parts[1] || "").split(";")) {
                    const points = piece.split(" ")
                    ctx.beginPath()
                    for (let i = 0; i < points.length; ++i) {
                        const v = points[i].split(",")
                        if (v.length !== 2)
                            continue
                        if (i === 0)
                            ctx.moveTo(Number(v[0]) * width, y(v[1]))
                        else
                            ctx.lineTo(Number(v[0]) * width, y(v[1]))
                    }
                    ctx.stroke()
                }
                // Where the music is heard now.
                ctx.fillStyle = Style.textMuted
                ctx.fillRect(width / 4 - 1, 0, 2, height)
            }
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
            anchors.topMargin: (pitchLine.visible ? pitchLine.y + pitchLine.height
                                                  : equalizer.y + equalizer.height) + Style.gap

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
                font.pixelSize: Math.round(50 * lyricCard.growth)
                font.bold: true
                color: Style.readableOn(lyrics.color, Style.lyricCard)
            }
        }

        // How loud the melody plays under the singer, in the strip the bars leave above the
        // words: a tap moves on to the next guide. It rests, saying so, for a song whose melody
        // was not found.
        Tappable {
            id: guide
            objectName: "Player/Guide"

            property color color: Style.text
            property string picture: ""
            property real fillAmount: 1

            anchors.left: parent.left
            anchors.leftMargin: equalizer.anchors.margins
            anchors.verticalCenter: equalizer.verticalCenter
            width: Math.max(320, guideText.implicitWidth + 2 * Style.gap)
            height: 68

            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: !guide.enabled ? "transparent"
                     : guide.pressed ? Style.surfacePressed
                     : guide.hovered ? Style.surfaceRaised : Style.surface
                border.color: guide.enabled ? Style.accent : Style.divider
                border.width: 2
            }
            Text {
                id: guideText
                objectName: "Player/Guide/Text"
                anchors.centerIn: parent
                text: qsTr("Melody")
                font.family: Style.font
                font.pixelSize: Style.small
                font.bold: true
                color: Style.readableOn(guide.enabled ? Style.text : Style.textMuted,
                                        guide.enabled ? Style.surface : Style.lyricCard)
            }
        }
    }

    Row {
        id: transport
        enabled: !panel.idle
        anchors.top: lyricCard.bottom
        anchors.topMargin: panel.docked ? 56 : 32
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
            id: next
            objectName: "Player/Next"
            anchors.verticalCenter: parent.verticalCenter
            picture: "icon_next"
            diameter: 148
        }
    }

    Item {
        id: controls
        enabled: !panel.idle
        anchors.top: transport.bottom
        anchors.topMargin: panel.docked ? 48 : 16
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, Style.designWidth) - 2 * Style.margin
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

    // Docked before a song is chosen it waits for the song, out of sight.
    TuningBar {
        id: tuning
        visible: !panel.idle
        anchors.top: controls.bottom
        anchors.topMargin: 8
        anchors.horizontalCenter: parent.horizontalCenter
    }

    // Docked, before a song is chosen: what the player is for, in the lyric window's place;
    // its controls wait for the song.
    Rectangle {
        objectName: "Player/Idle"
        anchors.fill: lyricCard
        visible: panel.idle
        radius: lyricCard.radius
        color: Style.lyricCard
        border.color: Style.divider
        border.width: 2

        Column {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.margins: 2 * Style.margin
            spacing: Style.gap
            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 144
                height: 144
                name: "icon_music"
                color: Style.readableOn(Style.accentBright, Style.lyricCard)
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: qsTr("Pick a song to sing")
                font.family: Style.font
                font.pixelSize: Style.title
                font.bold: true
                color: Style.readableOn(Style.text, Style.lyricCard)
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: qsTr("Tap ▶ on a song in the list; its words light up here as the music plays.")
                font.family: Style.font
                font.pixelSize: Style.caption
                color: Style.readableOn(Style.textSecondary, Style.lyricCard)
            }
        }
    }

    // Docked while another panel is in front, the words wait: a tap anywhere on the player
    // brings it in front, where they follow the song again.
    Tappable {
        id: follow
        objectName: "Player/Follow"
        anchors.fill: parent
        visible: panel.resting && !panel.idle
        onClicked: panel.followAsked()

        Rectangle {
            x: lyricCard.x
            y: lyricCard.y
            width: lyricCard.width
            height: lyricCard.height
            radius: lyricCard.radius
            color: Style.lyricCard
            border.color: Style.divider
            border.width: 2
            TextButton {
                anchors.centerIn: parent
                text: qsTr("Follow the words")
                onClicked: panel.followAsked()
            }
        }
    }

    TutorialOverlay {
        id: tutorial
        objectName: "Player/SceneTutorrialPlayer"
        firstHint: qsTr("The words of the song light up here as you sing. Tap the red microphone button below to record yourself singing with the song.")
        firstSpot: panel.docked ? Qt.point(lyricCard.x + lyricCard.width / 2, lyricCard.y + lyricCard.height / 2)
                                : Qt.point(540, 1240)
        secondHint: panel.docked ? qsTr("Skip to the next song here, or pick another in the list; the music keeps playing.")
                                 : qsTr("Slide the player down to pick another song; the music keeps playing.")
        secondSpot: panel.docked ? Qt.point(transport.x + next.x + next.width / 2, transport.y + next.y + next.height / 2)
                                 : Qt.point(116, 100)
    }
}
