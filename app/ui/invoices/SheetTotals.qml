pragma ComponentBehavior: Bound
import QtQuick
import Hourwell

// The totals of the invoice sheet, with the tax rate field and the tax note.
Column {
    id: root
    required property InvoiceEditorModel editor

    anchors.right: parent.right
    width: Math.min(parent.width, Hw.sheetTotalsWidth)
    spacing: Hw.sheetGap
    Item {
        width: parent.width; height: 24
        SheetText { anchors.verticalCenter: parent.verticalCenter; text: "Subtotal" }
        Text { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: root.editor.totalsPart.subtotalText; color: Hw.lightPalette.ink; font.family: Hw.mono; font.pixelSize: Hw.textSize }
    }
    Item {
        width: parent.width; height: 32
        Row {
            spacing: Hw.spacingXs
            anchors.verticalCenter: parent.verticalCenter
            SheetText { anchors.verticalCenter: parent.verticalCenter; text: "Tax" }
            SheetField {
                objectName: "taxField"
                width: Hw.sheetTaxWidth
                horizontalAlignment: TextInput.AlignRight
                placeholderText: "Tax"
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                text: root.editor.taxText
                valid: root.editor.taxValid
                onTextEdited: root.editor.taxText = text
            }
            SheetText { anchors.verticalCenter: parent.verticalCenter; text: "%" }
        }
        Text { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: root.editor.totalsPart.taxAmountText; color: Hw.lightPalette.ink; font.family: Hw.mono; font.pixelSize: Hw.textSize }
    }
    Rectangle { width: parent.width; height: 2; color: Hw.lightPalette.ink }
    Item {
        width: parent.width; height: Hw.sheetRowHeight
        Text { anchors.verticalCenter: parent.verticalCenter; text: "Total due"; color: Hw.lightPalette.ink; font.family: Hw.sans; font.pixelSize: Hw.bodyLargeSize; font.weight: Font.Bold }
        Text { objectName: "totalText"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: root.editor.totalsPart.totalText; color: Hw.lightPalette.ink; font.family: Hw.mono; font.pixelSize: Hw.sheetTotalSize; font.weight: Font.DemiBold }
    }
    // Why no tax is charged, as the PDF prints it.
    Text {
        objectName: "taxNoteText"
        width: parent.width
        visible: root.editor.totalsPart.taxNote !== ""
        text: root.editor.totalsPart.taxNote
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
        color: Hw.lightPalette.ink
        font.family: Hw.sans
        font.pixelSize: Hw.textSize
    }
}
