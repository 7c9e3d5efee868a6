import QtQuick

// The secondary button: ink text and a 1-pixel ink border, at least 64 x 48, radius 6.
HwButton {
    contentColor: Hw.ink
    borderColor: Hw.ink
    disabledBorderColor: Hw.tint(Hw.ink, 0.12)
}
