import QtQuick

// Plain text on the invoice sheet.
Text {
    color: Hw.lightPalette.ink
    font.family: Hw.sans
    font.pixelSize: Hw.textSize
}
