pragma Singleton
import QtQuick

// The look of the screens, in design units of a 1080 x 1920 phone screen, in the colours of
// the active theme.
QtObject {
    id: style
    readonly property int designWidth: 1080
    readonly property int designHeight: 1920

    // A window at least this many pixels wide whose width at the design's height is at least
    // `sideBySideWidth` design units shows the song list and the player side by side, the
    // list taking its share of the width within its bounds.
    readonly property int sideBySideWindow: 1000
    readonly property int sideBySideWidth: 1890
    readonly property real listShare: 0.42
    readonly property int listNarrowest: 900
    readonly property int listWidest: 1400

    // The active theme's colours. Each is the colour of an invisible palette item of the
    // window, "Theme/" + its name, which the theme behaviour of that slot sets; until then,
    // and wherever no theme runs, the look of "Connections".
    readonly property var themeSlots: [
        "backgroundTop", "backgroundBottom", "backgroundGlow", "backgroundDeep",
        "surface", "surfaceRaised", "surfacePressed", "surfaceActive", "lyricCard", "divider",
        "accent", "accentBright", "accentSoft", "lyricHighlight",
        "text", "textSecondary", "textMuted", "backgroundText", "backgroundTextSecondary"
    ]
    readonly property QtObject palette: QtObject {
        property color backgroundTop: "#0B1620"
        property color backgroundBottom: "#12303D"
        property color backgroundGlow: "#10283A"
        property color backgroundDeep: "#081118"
        property color surface: "#162A37"
        property color surfaceRaised: "#1D3545"
        property color surfacePressed: "#24425A"
        property color surfaceActive: "#1F4152"
        property color lyricCard: "#08131B"
        property color divider: "#24404F"
        property color accent: "#3A748A"
        property color accentBright: "#73B4C9"
        property color accentSoft: "#332F6E85"
        property color lyricHighlight: "#3A748A"
        property color text: "#FFFFFF"
        property color textSecondary: "#A3BAC6"
        property color textMuted: "#9CAEB7"
        property color backgroundText: "#FFFFFF"
        property color backgroundTextSecondary: "#A3BAC6"
    }

    // Sets the colour of a slot, as its palette item hands it on.
    function setThemeColor(slot, value) { palette[slot] = value }

    readonly property color backgroundTop: palette.backgroundTop
    readonly property color backgroundBottom: palette.backgroundBottom
    // The top and the foot of the player's backdrop.
    readonly property color backgroundGlow: palette.backgroundGlow
    readonly property color backgroundDeep: palette.backgroundDeep
    readonly property color surface: palette.surface
    readonly property color surfaceRaised: palette.surfaceRaised
    readonly property color surfacePressed: palette.surfacePressed
    // The card of the song or take that plays.
    readonly property color surfaceActive: palette.surfaceActive
    readonly property color lyricCard: palette.lyricCard
    readonly property color divider: palette.divider
    readonly property color scrim: "#B3050B10"

    readonly property color accent: palette.accent
    readonly property color accentBright: palette.accentBright
    readonly property color accentSoft: palette.accentSoft
    // The colour of the part of a lyric line already sung.
    readonly property color lyricHighlight: palette.lyricHighlight
    readonly property color record: "#E5484D"
    // The same red, deep enough to carry white words on a button.
    readonly property color recordDeep: "#C73E43"

    readonly property color text: palette.text
    readonly property color textSecondary: palette.textSecondary
    readonly property color textMuted: palette.textMuted
    // The words drawn straight over the moving background, with no card under them.
    readonly property color backgroundText: palette.backgroundText
    readonly property color backgroundTextSecondary: palette.backgroundTextSecondary
    // A faint wash of the text colour, for badges, notes and scroll bars over any surface.
    function textWash(alpha) { return Qt.rgba(text.r, text.g, text.b, alpha) }

    // The contrast words need against what is drawn behind them.
    readonly property real readableContrast: 4.5

    // The relative luminance of a colour, 0 for black to 1 for white.
    function luminance(colour) {
        const linear = c => c <= 0.04045 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4)
        return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b)
    }
    function contrast(a, b) {
        const la = luminance(a)
        const lb = luminance(b)
        return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
    }
    // `colour` in its own hue and saturation at the lightness nearest its own that reads on
    // `ground`: lighter on a dark ground, darker on a light one.
    function readableOn(colour, ground) {
        const c = Qt.color(colour)
        // A little above the least, so that the rounding of drawn pixels keeps it.
        const wanted = readableContrast + 0.1
        if (contrast(c, ground) >= wanted)
            return c
        const hue = Math.max(0, c.hslHue)
        const towardsWhite = luminance(ground) < 0.18
        let near = c.hslLightness
        let far = towardsWhite ? 1 : 0
        for (let step = 0; step < 16; ++step) {
            const middle = (near + far) / 2
            if (contrast(Qt.hsla(hue, c.hslSaturation, middle, 1), ground) >= wanted)
                far = middle
            else
                near = middle
        }
        return Qt.hsla(hue, c.hslSaturation, far, 1)
    }
    // Qt rich text with every font colour drawn readable on `ground`.
    function readableMarkup(markup, ground) {
        return markup.replace(/<font color="(#[0-9a-fA-F]{6})">/g,
                              (tag, colour) => '<font color="' + readableOn(colour, ground) + '">')
    }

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
