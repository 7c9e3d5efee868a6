import QtQuick

// A flat button with accent text (dialog "Cancel", toast "Undo"); `tone` overrides the colour.
HwButton {
    property color tone: Hw.accent

    contentColor: tone
    minHeight: 40
    leftPadding: 12
    rightPadding: 12
}
