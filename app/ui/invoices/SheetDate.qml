import QtQuick
import QtQuick.Controls.Basic

// A date on the invoice sheet, under its heading; clicking it opens its picker.
AbstractButton {
    id: dateButton
    property string heading
    implicitWidth: dateColumn.implicitWidth + 2 * Hw.sheetFieldPadX
    implicitHeight: dateColumn.implicitHeight + 2 * Hw.spacingXs
    Accessible.name: heading + " " + text
    background: Rectangle {
        radius: Hw.radiusSmall
        color: dateButton.hovered || dateButton.visualFocus ? Qt.rgba(0.106, 0.122, 0.165, 0.05) : "transparent"
        border.width: dateButton.visualFocus ? 1 : 0
        border.color: Hw.lightPalette.accent
    }
    contentItem: Item {}
    Column {
        id: dateColumn
        x: Hw.sheetFieldPadX
        y: Hw.spacingXs
        spacing: Hw.spacingXs
        SheetLabel {
            text: dateButton.heading
        }
        Text {
            text: dateButton.text
            color: Hw.lightPalette.ink
            font.family: Hw.mono
            font.pixelSize: Hw.textSize
        }
    }
}
