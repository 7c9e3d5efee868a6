import QtQuick

// The keyboard focus mark, one for every focusable control: a ring in the theme's focus colour
// around the item it is placed in. `shown` is bound to the control's `visualFocus`, which is true
// only for focus that came by Tab, Backtab or a shortcut, so a mouse click never draws it.
// `inset` draws it just inside the edge, for rows that fill a clipped card.
//     FocusRing { shown: control.visualFocus; cornerRadius: Hw.radius }
Rectangle {
    property bool shown: false
    property bool inset: false
    property real cornerRadius: Hw.radius

    anchors.fill: parent
    // A gap of the background between the control and the ring, so the ring never merges with
    // a filled control of the same colour.
    anchors.margins: inset ? 1 : -(Hw.focusRingGap + Hw.focusRingWidth)
    radius: inset ? cornerRadius : cornerRadius + Hw.focusRingGap + Hw.focusRingWidth
    color: "transparent"
    border.width: Hw.focusRingWidth
    border.color: Hw.focusRing
    visible: shown
    z: 100
    Accessible.ignored: true
}
