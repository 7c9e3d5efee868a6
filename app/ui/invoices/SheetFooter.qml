pragma ComponentBehavior: Bound
import QtQuick
import Hourwell

// The foot of the invoice sheet: the bank details and the business name, as on the PDF.
Column {
    id: root
    required property InvoiceEditorModel editor
    spacing: Hw.spacingM

    Rectangle { width: parent.width; height: 1; color: Hw.lightPalette.line }
    SheetLabel {
        visible: root.editor.parties.bankLines.count > 0
        text: "PAY BY BANK TRANSFER"
    }
    Flow {
        objectName: "bankLines"
        width: parent.width
        visible: root.editor.parties.bankLines.count > 0
        spacing: Hw.spacingXl
        Repeater {
            model: root.editor.parties.bankLines
            delegate: Column {
                id: bankLine
                required property string label
                required property string value
                spacing: Hw.spacingXxs
                Text {
                    visible: bankLine.label !== ""
                    text: bankLine.label
                    color: Hw.lightPalette.muted
                    font.family: Hw.sans
                    font.pixelSize: Hw.overlineSize
                }
                Text {
                    text: bankLine.value
                    color: Hw.lightPalette.ink
                    font.family: Hw.mono
                    font.pixelSize: Hw.detailSize
                }
            }
        }
    }
    Text {
        text: root.editor.parties.businessName
        color: Hw.lightPalette.muted
        font.family: Hw.sans
        font.pixelSize: Hw.overlineSize
    }
}
