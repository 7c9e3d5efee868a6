import QtQuick

// The primary button: accent with onAccent text, rounded corners, label in the button role
// (semi-bold). Optional leading icon: `iconName`.
HwButton {
    contentColor: Hw.onAccent
    fillColor: Hw.accent
    disabledFillColor: Hw.tint(Hw.ink, 0.12)
    stateColor: Hw.onAccent
    font: Hw.button
}
