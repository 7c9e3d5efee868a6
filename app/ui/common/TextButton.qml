import QtQuick

// A flat button with accent text (dialog "Cancel", toast "Undo"); `tone` overrides the colour.
HwButton {
    property color tone: Hw.accent

    contentColor: tone
    minHeight: Hw.controlHeight
    leftPadding: Hw.spacingM
    rightPadding: Hw.spacingM
}
