import QtQuick

// The logo, painted on a 28-unit grid: an ink tile, a bg clock face and the accent hands.
Canvas {
    id: logo

    property real side: 28
    readonly property var colours: [Hw.ink, Hw.bg, Hw.accent]

    implicitWidth: side
    implicitHeight: side
    width: side
    height: side
    antialiasing: true
    Accessible.ignored: true

    // Repaint only when the palette (or the size) changed.
    onColoursChanged: requestPaint()
    onSideChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        const u = width / 28
        ctx.reset()
        // Tile: rounded square (2,2)-(26,26), radius 6.
        ctx.fillStyle = logo.colours[0]
        ctx.beginPath()
        ctx.roundedRect(2 * u, 2 * u, 24 * u, 24 * u, 6 * u, 6 * u)
        ctx.fill()
        // Clock face: circle at (14,14), radius 7, stroke 2.
        ctx.lineWidth = 2 * u
        ctx.strokeStyle = logo.colours[1]
        ctx.beginPath()
        ctx.arc(14 * u, 14 * u, 7 * u, 0, 2 * Math.PI)
        ctx.stroke()
        // Hands: (14,10) -> (14,14) -> (17,16), round caps.
        ctx.strokeStyle = logo.colours[2]
        ctx.lineCap = "round"
        ctx.lineJoin = "round"
        ctx.beginPath()
        ctx.moveTo(14 * u, 10 * u)
        ctx.lineTo(14 * u, 14 * u)
        ctx.lineTo(17 * u, 16 * u)
        ctx.stroke()
    }
}
