pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Hourwell

// The lines of the invoice sheet: their headings, one row per line (wide: description, time,
// rate, amount and remove in one row; narrow: description and remove, then time, rate and
// amount), and "Add line".
Column {
    id: root
    required property InvoiceEditorModel editor
    property bool narrow: false
    spacing: Hw.spacingM

    // The columns of a line, from the sheet's right edge on wide pages, read by the headings and
    // the rows alike.
    readonly property real timeX: narrow ? 0 : width - Hw.sheetLineFields + Hw.sheetLineGap
    readonly property real rateX: timeX + Hw.sheetTimeWidth + Hw.sheetLineGap
    readonly property real rateEnd: rateX + Hw.sheetRateWidth
    readonly property real amountEnd: width - (narrow ? 0 : Hw.sheetEndRoom)

    // Line headings, over the columns of the wide line layout.
    Item {
        width: parent.width
        height: Hw.sheetHeadingsHeight
        visible: !root.narrow
        SheetLabel { text: "DESCRIPTION" }
        SheetLabel { x: root.timeX + Hw.sheetTimeWidth - Hw.sheetTimeHeadingIn - width; text: "TIME" }
        SheetLabel { x: root.rateEnd - width; text: "RATE" }
        SheetLabel { x: root.amountEnd - width; text: "AMOUNT" }
    }

    SheetText {
        width: parent.width
        visible: root.editor.noLinesText !== ""
        text: root.editor.noLinesText
        color: Hw.lightPalette.muted
        wrapMode: Text.Wrap
    }

    Repeater {
        model: root.editor.lines
        delegate: Column {
            id: line
            required property int index
            required property string description
            required property string time
            required property string rate
            required property string amountText
            required property bool descriptionValid
            required property bool timeValid
            required property bool rateValid
            required property string rateUnderstood
            width: root.width
            spacing: Hw.sheetGap

            Rectangle { width: parent.width; height: 1; color: Hw.lightPalette.line }
            // Wide: one row of description, time, rate, amount and remove.
            // Narrow: description and remove, then time, rate and amount.
            Item {
                width: parent.width
                height: root.narrow ? Hw.sheetLineHeightNarrow : Hw.sheetRowHeight
                SheetField {
                    objectName: "lineDescription"
                    x: 0
                    width: parent.width - (root.narrow ? Hw.sheetRemoveRoom : Hw.sheetLineFields)
                    placeholderText: "Description"
                    text: line.description
                    valid: line.descriptionValid
                    onTextEdited: root.editor.setLineText(line.index, InvoiceLinesModel.Description, text)
                }
                SheetField {
                    objectName: "lineTime"
                    x: root.timeX
                    y: root.narrow ? Hw.sheetLineSecondRow : 0
                    width: Hw.sheetTimeWidth
                    mono: true
                    horizontalAlignment: TextInput.AlignRight
                    placeholderText: "1:30"
                    Accessible.name: "Time"
                    text: line.time
                    valid: line.timeValid
                    onTextEdited: root.editor.setLineText(line.index, InvoiceLinesModel.Time, text)
                }
                SheetField {
                    id: rateField
                    x: root.rateX
                    y: root.narrow ? Hw.sheetLineSecondRow : 0
                    width: Hw.sheetRateWidth
                    mono: true
                    horizontalAlignment: TextInput.AlignRight
                    placeholderText: "Rate"
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    text: line.rate
                    valid: line.rateValid
                    onTextEdited: root.editor.setLineText(line.index, InvoiceLinesModel.Rate, text)
                    // How the typed rate was read, while typing, without moving the lines below.
                    ToolTip.visible: activeFocus && line.rateUnderstood !== ""
                    ToolTip.text: line.rateUnderstood
                }
                Text {
                    x: rateField.x + rateField.width + 2
                    y: rateField.y
                    height: rateField.height
                    verticalAlignment: Text.AlignVCenter
                    text: "/h"
                    color: Hw.lightPalette.muted
                    font.family: Hw.mono
                    font.pixelSize: Hw.captionSize
                }
                Text {
                    objectName: "lineAmount"
                    x: root.amountEnd - width
                    y: rateField.y
                    width: root.narrow ? parent.width - root.rateEnd - Hw.sheetUnitRoomNarrow : Hw.sheetAmountWidth
                    height: rateField.height
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: Text.AlignRight
                    text: line.amountText
                    color: Hw.lightPalette.ink
                    elide: Text.ElideLeft
                    font.family: Hw.mono
                    font.pixelSize: Hw.textSize
                }
                HwIconButton {
                    x: parent.width - width + 4
                    y: -3
                    iconName: "close"
                    iconColor: Hw.lightPalette.muted
                    tooltip: "Remove line"
                    onClicked: root.editor.removeLine(line.index)
                }
            }
        }
    }

    Rectangle { width: parent.width; height: 1; color: Hw.lightPalette.line }
    TextButton {
        objectName: "addLine"
        text: "Add line"
        iconName: "add"
        enabled: root.editor.hasClient
        tone: Hw.lightPalette.accent
        onClicked: root.editor.addLine()
    }
}
