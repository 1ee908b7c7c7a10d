pragma Singleton
import QtQuick

// The look of the default theme, "Connections", in design units of a 1080 x 1920 phone screen.
QtObject {
    id: style
    readonly property int designWidth: 1080
    readonly property int designHeight: 1920

    readonly property color backgroundTop: "#0B1620"
    readonly property color backgroundBottom: "#12303D"
    readonly property color surface: "#162A37"
    readonly property color surfaceRaised: "#1D3545"
    readonly property color surfacePressed: "#24425A"
    readonly property color lyricCard: "#08131B"
    readonly property color divider: "#24404F"
    readonly property color scrim: "#B3050B10"

    // The theme's highlight colour, also the colour of the part of a lyric line already sung.
    readonly property color accent: "#3A748A"
    readonly property color accentBright: "#5BA7C0"
    readonly property color accentSoft: "#332F6E85"
    readonly property color record: "#E5484D"

    readonly property color text: "#FFFFFF"
    readonly property color textSecondary: "#A3BAC6"
    readonly property color textMuted: "#6C8694"

    readonly property string font: "DejaVu Sans"
    readonly property int display: 76
    readonly property int title: 56
    readonly property int body: 44
    readonly property int caption: 36
    readonly property int small: 30

    readonly property int margin: 48
    readonly property int gap: 24
    readonly property int touch: 136
    readonly property int radius: 36

    readonly property int quick: 180
    readonly property int slide: 320
    // Decorations that move for as long as a song plays (the turning record, the dancing bars)
    // step at 25 frames a second, so that a screen where nothing else changes is drawn 25
    // times a second rather than at the display's rate: on a software renderer each frame
    // costs a good part of a core.
    readonly property int decorationFrame: 40
    // The one clock of the decorations, so that all of them step in the same frame; it runs
    // while any of them dances, which each counts itself in and out of.
    property int dancers: 0
    readonly property Timer decorationClock: Timer {
        interval: style.decorationFrame
        repeat: true
        running: style.dancers > 0
    }
}
