import QtQuick

// The home panel: every song of the catalogue with search, and the now-playing bar.
Panel {
    id: panel

    objectName: "ListSong"
    opensAtOnce: true

    // The song the player holds, named on the now-playing bar.
    property string songTitle: ""
    property string songArtist: ""
    readonly property bool tutorialShown: tutorial.shown

    // Docked while the player beside it is in front: the menu opens over the song list, as
    // on a phone, so a tap on it asks first for the list to come in front.
    property bool behindPlayer: false
    signal frontAsked()

    // The set-up notice's room, kept above the rows, which move down for it; and where it lies.
    property real noticeRoom: 0
    readonly property real noticeTop: noticeStrip.y

    // Brings the player in front, as a tap on the now-playing bar does.
    function openPlayer() {
        nowPlaying.clicked()
    }

    Item {
        id: header
        width: parent.width
        height: 248

        Column {
            anchors.left: parent.left
            anchors.leftMargin: Style.margin
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6

            Text {
                text: qsTr("Karaoke")
                font.family: Style.font
                font.pixelSize: Style.display
                font.bold: true
                color: Style.backgroundText
            }
            Text {
                text: searchBox.visible && searchBox.text.trim() !== ""
                      ? (scroll.count === 1 ? qsTr("1 song found") : qsTr("%1 songs found").arg(countText))
                      : (scroll.count === 1 ? qsTr("1 song to sing") : qsTr("%1 songs to sing").arg(countText))
                readonly property string countText: Number(scroll.count).toLocaleString(Qt.locale(), "f", 0)
                font.family: Style.font
                font.pixelSize: Style.small
                color: Style.backgroundTextSecondary
            }
        }

        Row {
            anchors.right: parent.right
            anchors.rightMargin: Style.margin
            anchors.verticalCenter: parent.verticalCenter
            spacing: Style.gap

            IconButton {
                id: searchButton
                objectName: "ListSong/Search"
                picture: "icon_search"
            }
            IconButton {
                id: menuButton
                objectName: "ListSong/Menu"
                picture: "icon_menu"
                MouseArea {
                    anchors.fill: parent
                    visible: panel.behindPlayer
                    onClicked: {
                        panel.frontAsked()
                        if (!panel.behindPlayer)
                            menuButton.clicked()
                    }
                }
            }
        }
    }

    SearchField {
        id: searchBox
        objectName: "ListSong/SearchBox"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Style.margin
        anchors.rightMargin: Style.margin
        height: visible ? Style.touch : 0
        visible: false
        hint: qsTr("Search title or artist")
    }

    Item {
        id: noticeStrip
        anchors.top: searchBox.bottom
        anchors.topMargin: searchBox.visible ? Style.gap : 0
        width: parent.width
        height: panel.noticeRoom
    }
    // While the singer's song folders are read: how far, in words and as a bar.
    Item {
        id: scan
        objectName: "ListSong/Scan"
        anchors.top: noticeStrip.bottom
        anchors.topMargin: visible && searchBox.visible && panel.noticeRoom === 0 ? Style.gap : 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Style.margin
        anchors.rightMargin: Style.margin
        height: visible ? 76 : 0
        visible: false

        Text {
            objectName: "ListSong/Scan/Text"
            width: parent.width
            elide: Text.ElideRight
            font.family: Style.font
            font.pixelSize: Style.small
            color: Style.backgroundTextSecondary
        }
        Item {
            id: scanBar
            objectName: "ListSong/Scan/Bar"
            property color color: Style.accentBright
            property string picture: ""
            property real fillAmount: 0
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            width: parent.width
            height: 12
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: Style.textWash(0.2)
            }
            Rectangle {
                height: parent.height
                width: Math.max(height, parent.width * Math.min(1, Math.max(0, scanBar.fillAmount)))
                radius: height / 2
                color: scanBar.color
            }
        }
    }

    ListView {
        id: scroll
        objectName: "ListSong/Scroll"

        property var rows: null
        property int rowCount: 0

        anchors.top: scan.bottom
        anchors.topMargin: (searchBox.visible && panel.noticeRoom === 0) || scan.visible ? Style.gap : 0
        anchors.bottom: nowPlaying.top
        anchors.bottomMargin: Style.gap
        width: parent.width
        clip: true
        model: rowCount
        reuseItems: true
        cacheBuffer: 450
        boundsBehavior: Flickable.StopAtBounds

        Rectangle {
            visible: scroll.contentHeight > scroll.height
            anchors.right: parent.right
            anchors.rightMargin: 8
            y: scroll.visibleArea.yPosition * scroll.height
            width: 10
            height: Math.max(60, scroll.visibleArea.heightRatio * scroll.height)
            radius: 5
            color: Style.textWash(scroll.moving ? 0.4 : 0.2)
        }

        delegate: SongRow {
            id: song
            width: ListView.view.width
            height: ListView.view.rows ? ListView.view.rows.rowHeight(index) : 225
            Component.onCompleted: if (ListView.view.rows) ListView.view.rows.fillRow(song, index)
            ListView.onReused: {
                song.resetLook()
                if (ListView.view.rows)
                    ListView.view.rows.fillRow(song, index)
            }
            ListView.onPooled: if (ListView.view.rows) ListView.view.rows.poolRow(song)
        }

        Text {
            anchors.centerIn: parent
            width: parent.width - 4 * Style.margin
            visible: scroll.count === 0 && !catalogueMessage.visible
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: searchBox.visible ? qsTr("No song matches your search.") : qsTr("No songs yet.")
            font.family: Style.font
            font.pixelSize: Style.body
            color: Style.backgroundTextSecondary
        }

        // Why there are no songs, when the catalogue could not be loaded.
        Text {
            id: catalogueMessage
            objectName: "ListSong/CatalogueMessage"
            anchors.centerIn: parent
            width: parent.width - 4 * Style.margin
            visible: false
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.family: Style.font
            font.pixelSize: Style.body
            color: Style.text
        }
    }

    // The song that plays, or the one to come back to.
    Tappable {
        id: nowPlaying
        objectName: "ListSong/NowPlaying"

        property string picture: ""
        property color color: Style.text
        property real fillAmount: 1

        anchors.bottom: parent.bottom
        anchors.bottomMargin: Style.margin
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 2 * Style.margin
        height: 208

        Rectangle {
            anchors.fill: parent
            radius: Style.radius
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: nowPlaying.pressed ? Style.surfacePressed : Style.surfaceRaised }
                GradientStop { position: 1; color: nowPlaying.pressed ? Qt.lighter(Style.surfaceActive, 1.3) : Qt.lighter(Style.surfaceActive, 1.05) }
            }
            border.color: Style.divider
            border.width: 2
        }

        Disc {
            id: miniDisc
            objectName: "ListSong/NowPlaying/Disc"
            anchors.left: parent.left
            anchors.leftMargin: 32
            anchors.verticalCenter: parent.verticalCenter
            width: 144
            height: 144
        }

        Column {
            anchors.left: miniDisc.right
            anchors.leftMargin: 32
            anchors.right: equalizer.left
            anchors.rightMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Text {
                width: parent.width
                elide: Text.ElideRight
                text: panel.songTitle !== "" ? panel.songTitle
                    : miniDisc.playing ? qsTr("Now playing") : qsTr("Player")
                font.family: Style.font
                font.pixelSize: Style.body
                font.bold: true
                color: Style.text
            }
            Text {
                width: parent.width
                elide: Text.ElideRight
                text: panel.songArtist !== "" ? panel.songArtist : qsTr("Tap to open the lyrics")
                font.family: Style.font
                font.pixelSize: Style.small
                color: Style.textSecondary
            }
        }

        Equalizer {
            id: equalizer
            objectName: "ListSong/NowPlaying/Equalizer"
            anchors.right: miniPlay.left
            anchors.rightMargin: 32
            anchors.verticalCenter: parent.verticalCenter
            width: 96
            height: 64
        }

        IconButton {
            id: miniPlay
            objectName: "ListSong/NowPlaying/Play"
            anchors.right: parent.right
            anchors.rightMargin: 32
            anchors.verticalCenter: parent.verticalCenter
            picture: "icon_play"
            normalColor: Style.accent
            pressedColor: Qt.darker(Style.accent, 1.3)
        }
    }

    TutorialOverlay {
        id: tutorial
        objectName: "ListSong/SceneTutorrial"
        firstHint: qsTr("Tap ▶ on a song to sing along. The words light up as the music plays.")
        // The first row's Play, and the search button.
        firstSpot: Qt.point(panel.width - 136, 360)
        secondHint: qsTr("Look for a song by its title or its artist with the search button.")
        secondSpot: Qt.point(panel.width - 276, 124)
    }
}
