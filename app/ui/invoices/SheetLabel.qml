import QtQuick

// A small caps heading on the invoice sheet.
Text {
    color: Hw.lightPalette.muted
    font.family: Hw.sans
    font.pixelSize: Hw.overlineSize
    font.weight: Font.Medium
    font.letterSpacing: Hw.capsTracking
}
