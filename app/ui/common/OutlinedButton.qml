import QtQuick

// The secondary button: ink text and a 1-pixel ink border, rounded corners.
HwButton {
    contentColor: Hw.ink
    borderColor: Hw.ink
    disabledBorderColor: Hw.tint(Hw.ink, 0.12)
}
