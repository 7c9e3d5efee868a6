import QtQuick

// The primary button: accent with onAccent text, at least 64 x 48, corners of radius 6,
// label 16 px semi-bold. Optional leading icon: `iconName`.
HwButton {
    contentColor: Hw.onAccent
    fillColor: Hw.accent
    disabledFillColor: Hw.tint(Hw.ink, 0.12)
    stateColor: Hw.onAccent
    font: Hw.button
}
