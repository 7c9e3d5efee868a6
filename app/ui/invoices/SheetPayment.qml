pragma ComponentBehavior: Bound
import QtQuick
import Hourwell

// The notes of the invoice sheet and its payment box (accent once a link is there).
Column {
    id: root
    required property InvoiceEditorModel editor
    spacing: Hw.spacingM

    SheetLabel {
        topPadding: Hw.spacingS
        text: "NOTES"
    }
    PlainTextArea {
        objectName: "notesField"
        width: parent.width
        placeholderText: "Add a note (optional)"
        Accessible.name: "Notes"
        text: root.editor.notes
        color: Hw.lightPalette.ink
        placeholderTextColor: Hw.lightPalette.muted
        wrapMode: TextEdit.Wrap
        font.family: Hw.sans
        font.pixelSize: Hw.textSize
        onTextChanged: if (text !== root.editor.notes) root.editor.notes = text
        background: Rectangle {
            radius: Hw.radiusSmall
            color: Qt.rgba(0.106, 0.122, 0.165, 0.05)
            border.width: parent.activeFocus ? 1 : 0
            border.color: Hw.lightPalette.accent
        }
    }

    // The payment box: accent once a link is there.
    Rectangle {
        objectName: "payBox"
        width: parent.width
        height: payColumn.height + 2 * Hw.payBoxPad
        radius: Hw.radiusSmall
        color: "transparent"
        border.width: 1.2
        border.color: root.editor.payLinkFilled ? Hw.lightPalette.accent : Hw.lightPalette.line
        Column {
            id: payColumn
            x: Hw.payBoxPad
            y: Hw.payBoxPad
            width: parent.width - 2 * Hw.payBoxPad
            spacing: Hw.sheetGap
            SheetText { text: "Pay online by card"; font.weight: Font.Bold }
            SheetField {
                objectName: "payLinkField"
                width: parent.width
                placeholderText: "Payment link (optional) — https://buy.stripe.com/…"
                Accessible.name: "Payment link"
                inputMethodHints: Qt.ImhUrlCharactersOnly
                text: root.editor.payLink
                onTextEdited: root.editor.payLink = text
            }
        }
    }
}
