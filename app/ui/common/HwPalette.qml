import QtQuick

// The colours of one theme by role (Hw holds a light and a dark one and blends between them).
QtObject {
    property color bg
    property color surface
    property color ink
    property color muted
    property color line
    property color accent
    // QML reads "onAccent: …" as a handler of a signal "accent", so users set this role from
    // script.
    property color onAccent
    property color ok
}
