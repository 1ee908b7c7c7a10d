import QtQuick

// The picture of a theme in the chooser, drawn for each theme: "picture" names it
// ("theme_autumn", "theme_rainy_day", ...). "color" tints nothing; it and "fillAmount" are
// there for the image element the chooser row writes.
Canvas {
    id: art

    property string picture: ""
    // The picture drawn when none is named: the theme's own, found by its name.
    property string themeName: ""
    readonly property string drawn: picture !== "" ? picture
        : "theme_" + themeName.toLowerCase().replace(/ /g, "_")
    property color color: "white"
    property real fillAmount: 1
    property real corner: 24

    onDrawnChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    // The same scatter on every paint, so that a picture never changes between frames.
    function scatter(seed) {
        let state = seed
        return function () {
            state = (state * 1103515245 + 12345) % 2147483648
            return state / 2147483648
        }
    }

    function backdrop(ctx, top, bottom) {
        const fill = ctx.createLinearGradient(0, 0, width * 0.3, height)
        fill.addColorStop(0, top)
        fill.addColorStop(1, bottom)
        ctx.fillStyle = fill
        ctx.fillRect(0, 0, width, height)
    }

    function circle(ctx, x, y, r) {
        ctx.beginPath()
        ctx.arc(x, y, r, 0, 2 * Math.PI)
    }

    function leaves(ctx) {
        backdrop(ctx, "#F0A44B", "#7A2414")
        const next = scatter(11)
        const colours = ["#FFD166", "#E8702A", "#A9281E", "#F4A259", "#6B1E12"]
        for (let i = 0; i < 11; ++i) {
            const x = next() * width, y = next() * height, size = height * (0.16 + next() * 0.14)
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(next() * 2 * Math.PI)
            ctx.fillStyle = colours[i % colours.length]
            ctx.beginPath()
            ctx.moveTo(-size, 0)
            ctx.quadraticCurveTo(0, -size * 0.62, size, 0)
            ctx.quadraticCurveTo(0, size * 0.62, -size, 0)
            ctx.fill()
            ctx.strokeStyle = "#55FFFFFF"
            ctx.lineWidth = 2
            ctx.beginPath()
            ctx.moveTo(-size * 1.25, 0)
            ctx.lineTo(size * 0.8, 0)
            ctx.stroke()
            ctx.restore()
        }
    }

    function snowflake(ctx, x, y, r) {
        ctx.save()
        ctx.translate(x, y)
        ctx.beginPath()
        for (let arm = 0; arm < 6; ++arm) {
            ctx.moveTo(0, 0)
            ctx.lineTo(0, -r)
            ctx.moveTo(-r * 0.3, -r * 0.65)
            ctx.lineTo(0, -r * 0.45)
            ctx.lineTo(r * 0.3, -r * 0.65)
            ctx.rotate(Math.PI / 3)
        }
        ctx.stroke()
        ctx.restore()
    }

    function snow(ctx) {
        backdrop(ctx, "#6FB7D2", "#0D3F52")
        const next = scatter(5)
        ctx.fillStyle = "#CCFFFFFF"
        for (let i = 0; i < 40; ++i) {
            circle(ctx, next() * width, next() * height, 1.5 + next() * 3)
            ctx.fill()
        }
        ctx.strokeStyle = "white"
        ctx.lineWidth = 3
        ctx.lineCap = "round"
        for (let i = 0; i < 6; ++i)
            snowflake(ctx, next() * width, next() * height * 0.75, height * (0.09 + next() * 0.1))
        ctx.fillStyle = "#F2FBFF"
        ctx.beginPath()
        ctx.moveTo(0, height)
        ctx.lineTo(0, height * 0.82)
        ctx.quadraticCurveTo(width * 0.3, height * 0.66, width * 0.55, height * 0.84)
        ctx.quadraticCurveTo(width * 0.8, height * 0.72, width, height * 0.8)
        ctx.lineTo(width, height)
        ctx.fill()
    }

    // A row of moon phases from new to full: the lit part in `light`, the rest in `shade`.
    function phases(ctx, top, bottom, light, shade) {
        backdrop(ctx, top, bottom)
        const count = 5, r = Math.min(height * 0.24, width / (count * 2.8))
        const step = width / count
        for (let i = 0; i < count; ++i) {
            const x = step * (i + 0.5), y = height * 0.5
            ctx.fillStyle = shade
            circle(ctx, x, y, r)
            ctx.fill()
            // The lit part: the disc minus an offset disc, wider from phase to phase.
            ctx.save()
            circle(ctx, x, y, r)
            ctx.clip()
            ctx.fillStyle = light
            circle(ctx, x, y, r)
            ctx.fill()
            ctx.fillStyle = shade
            circle(ctx, x - 2 * r * (i + 1) / count, y, r)
            if (i < count - 1)
                ctx.fill()
            ctx.restore()
        }
        ctx.strokeStyle = light
        ctx.globalAlpha = 0.35
        ctx.lineWidth = 2
        ctx.beginPath()
        ctx.moveTo(step * 0.2, height * 0.84)
        ctx.lineTo(width - step * 0.2, height * 0.84)
        ctx.stroke()
        ctx.globalAlpha = 1
    }

    function star(ctx, x, y, r) {
        ctx.beginPath()
        for (let i = 0; i < 10; ++i) {
            const angle = Math.PI * i / 5 - Math.PI / 2
            const reach = i % 2 === 0 ? r : r * 0.42
            ctx.lineTo(x + Math.cos(angle) * reach, y + Math.sin(angle) * reach)
        }
        ctx.closePath()
        ctx.fill()
    }

    function night(ctx) {
        backdrop(ctx, "#140B2E", "#5A2050")
        const next = scatter(23)
        ctx.fillStyle = "white"
        for (let i = 0; i < 45; ++i) {
            ctx.globalAlpha = 0.35 + next() * 0.65
            circle(ctx, next() * width, next() * height * 0.8, 1 + next() * 2)
            ctx.fill()
        }
        ctx.globalAlpha = 1
        ctx.fillStyle = "#FFF3C4"
        for (let i = 0; i < 5; ++i)
            star(ctx, next() * width, next() * height * 0.6, height * (0.04 + next() * 0.04))
        // A crescent moon.
        const mx = width * 0.78, my = height * 0.32, mr = height * 0.2
        ctx.fillStyle = "#FFF3C4"
        circle(ctx, mx, my, mr)
        ctx.fill()
        ctx.fillStyle = "#1E1038"
        circle(ctx, mx + mr * 0.45, my - mr * 0.2, mr * 0.9)
        ctx.fill()
        ctx.fillStyle = "#0B0618"
        ctx.beginPath()
        ctx.moveTo(0, height)
        ctx.lineTo(0, height * 0.8)
        ctx.quadraticCurveTo(width * 0.25, height * 0.62, width * 0.5, height * 0.82)
        ctx.quadraticCurveTo(width * 0.75, height * 0.7, width, height * 0.86)
        ctx.lineTo(width, height)
        ctx.fill()
    }

    function floatingCircles(ctx) {
        backdrop(ctx, "#D35AA6", "#4A0F3A")
        const next = scatter(7)
        for (let i = 0; i < 12; ++i) {
            const x = next() * width, y = next() * height, r = height * (0.06 + next() * 0.3)
            ctx.fillStyle = i % 3 === 0 ? "#33FFD1F0" : i % 3 === 1 ? "#26FFFFFF" : "#40F58CC8"
            circle(ctx, x, y, r)
            ctx.fill()
            ctx.strokeStyle = "#66FFFFFF"
            ctx.lineWidth = 2
            ctx.stroke()
        }
    }

    function underwater(ctx) {
        backdrop(ctx, "#2BC48A", "#05332E")
        // Light falling from the surface.
        ctx.fillStyle = "#1FFFFFFF"
        for (let i = 0; i < 4; ++i) {
            const x = width * (0.1 + i * 0.25)
            ctx.beginPath()
            ctx.moveTo(x, 0)
            ctx.lineTo(x + width * 0.1, 0)
            ctx.lineTo(x + width * 0.02, height)
            ctx.lineTo(x - width * 0.12, height)
            ctx.fill()
        }
        const next = scatter(3)
        ctx.strokeStyle = "#E6FFFFFF"
        ctx.lineWidth = 2.5
        for (let i = 0; i < 14; ++i) {
            const x = next() * width, y = next() * height, r = height * (0.025 + next() * 0.08)
            circle(ctx, x, y, r)
            ctx.stroke()
            ctx.fillStyle = "#B3FFFFFF"
            circle(ctx, x - r * 0.35, y - r * 0.35, r * 0.2)
            ctx.fill()
        }
        ctx.strokeStyle = "#0E5C3A"
        ctx.lineWidth = 7
        ctx.lineCap = "round"
        for (let i = 0; i < 5; ++i) {
            const x = width * (0.06 + i * 0.21)
            ctx.beginPath()
            ctx.moveTo(x, height)
            ctx.bezierCurveTo(x - 18, height * 0.8, x + 18, height * 0.7, x - 6, height * 0.5)
            ctx.stroke()
        }
    }

    function connections(ctx) {
        backdrop(ctx, "#3A748A", "#0B1620")
        const next = scatter(17)
        const dots = []
        for (let i = 0; i < 16; ++i)
            dots.push({ x: next() * width, y: next() * height })
        const reach = Math.max(width, height) * 0.3
        ctx.lineWidth = 2
        for (let i = 0; i < dots.length; ++i) {
            for (let j = i + 1; j < dots.length; ++j) {
                const d = Math.hypot(dots[i].x - dots[j].x, dots[i].y - dots[j].y)
                if (d > reach)
                    continue
                ctx.strokeStyle = Qt.rgba(0.75, 0.92, 1, 0.75 * (1 - d / reach))
                ctx.beginPath()
                ctx.moveTo(dots[i].x, dots[i].y)
                ctx.lineTo(dots[j].x, dots[j].y)
                ctx.stroke()
            }
        }
        ctx.fillStyle = "#DFF6FF"
        for (const dot of dots) {
            circle(ctx, dot.x, dot.y, 4.5)
            ctx.fill()
        }
    }

    function cloud(ctx, x, y, r) {
        for (const lobe of [[0, 0, 1], [1.1, -0.45, 1.2], [2.3, 0, 0.95]]) {
            circle(ctx, x + r * lobe[0], y + r * lobe[1], r * lobe[2])
            ctx.fill()
        }
        ctx.fillRect(x, y - r * 0.2, r * 2.3, r * 1.15)
    }

    function rain(ctx) {
        backdrop(ctx, "#8FC9A6", "#24473A")
        const next = scatter(29)
        ctx.strokeStyle = "#CCE8FFF4"
        ctx.lineWidth = 2.5
        ctx.lineCap = "round"
        for (let i = 0; i < 34; ++i) {
            const x = next() * width * 1.1, y = height * 0.3 + next() * height * 0.6
            ctx.beginPath()
            ctx.moveTo(x, y)
            ctx.lineTo(x - height * 0.05, y + height * 0.14)
            ctx.stroke()
        }
        ctx.fillStyle = "#E9F2EE"
        cloud(ctx, width * 0.1, height * 0.3, height * 0.16)
        ctx.fillStyle = "#C9D9D2"
        cloud(ctx, width * 0.56, height * 0.24, height * 0.13)
        ctx.strokeStyle = "#99FFFFFF"
        ctx.lineWidth = 2
        for (let i = 0; i < 3; ++i) {
            ctx.beginPath()
            const rx = height * 0.18, ry = height * 0.05
            ctx.ellipse(width * (0.2 + i * 0.28) - rx, height * 0.9 - ry, 2 * rx, 2 * ry)
            ctx.stroke()
        }
    }

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        ctx.save()
        ctx.beginPath()
        ctx.roundedRect(0, 0, width, height, corner, corner)
        ctx.clip()
        switch (drawn) {
        case "theme_autumn": leaves(ctx); break
        case "theme_winter": snow(ctx); break
        case "theme_phases_light": phases(ctx, "#EAF6F1", "#9FD3C0", "#FFFFFF", "#2D917B"); break
        case "theme_phases_dark": phases(ctx, "#3A0F2A", "#0E0710", "#F6D9E8", "#5A1A3D"); break
        case "theme_night_time": night(ctx); break
        case "theme_floating_circles": floatingCircles(ctx); break
        case "theme_underwater": underwater(ctx); break
        case "theme_connections": connections(ctx); break
        case "theme_rainy_day": rain(ctx); break
        default: backdrop(ctx, Style.surfaceRaised, Style.surface)
        }
        ctx.restore()
    }
}
