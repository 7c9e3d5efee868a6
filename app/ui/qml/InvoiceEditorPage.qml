pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Hourwell

// The invoice editor: the invoice as a sheet of paper, every value edited in place. Opened by
// AppScope.showInvoiceEditor with any of clientId, fromMs, toMs, invoiceId.
Rectangle {
    id: page

    property double clientId: -1
    property double fromMs: -1
    property double toMs: -1
    property double invoiceId: -1
    readonly property bool narrow: width < 640
    readonly property QtObject paper: Hw.lightPalette

    color: Hw.bg

    InvoiceEditorModel {
        id: editor
        clientId: page.clientId
        fromMs: page.fromMs
        toMs: page.toMs
        invoiceId: page.invoiceId
        state: AppScope.state
    }

    HwAppBar {
        id: bar
        width: parent.width
        title: editor.title
        onBack: AppScope.popPage()
        FilledButton {
            objectName: "saveInvoice"
            text: editor.saveLabel
            enabled: editor.ready
            onClicked: {
                const id = editor.save()
                if (id > 0)
                    InvoiceDialogs.editorSaved(id, page.invoiceId < 0)
            }
        }
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentWidth: width
        contentHeight: column.height + 48
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: Math.min(820, parent.width - (page.narrow ? 24 : 48))
            x: (parent.width - width) / 2
            y: 16
            spacing: 16

            Flow {
                width: parent.width
                spacing: 8
                OutlinedButton {
                    objectName: "rangeButton"
                    visible: !editor.editing
                    text: editor.rangeText
                }
                Repeater {
                    model: [7, 14, 30]
                    delegate: HwChip {
                        required property int modelData
                        text: "Due in " + modelData + " days"
                        selected: editor.termDays === modelData
                        onClicked: editor.setTerm(modelData)
                    }
                }
                Text {
                    height: 32
                    verticalAlignment: Text.AlignVCenter
                    text: "Click anything on the invoice to change it."
                    color: Hw.muted
                    font.family: Hw.sans
                    font.pixelSize: 13
                }
            }

            // The sheet: light whatever the theme, like the printed page.
            Rectangle {
                objectName: "sheet"
                width: parent.width
                height: sheet.height + 2 * sheet.y
                radius: 6
                color: "#FFFFFF"
                border.width: 1
                border.color: page.paper.line

                Column {
                    id: sheet
                    x: page.narrow ? 16 : 40
                    y: page.narrow ? 16 : 40
                    width: parent.width - 2 * x
                    spacing: 12

                    Item {
                        width: parent.width
                        height: Math.max(titleColumn.height, 40)
                        Text {
                            text: "Invoice"
                            anchors.right: parent.right
                            color: page.paper.ink
                            font.family: Hw.sans
                            font.pixelSize: page.narrow ? 24 : 32
                            font.weight: Font.Bold
                        }
                        Column {
                            id: titleColumn
                            anchors.right: parent.right
                            y: page.narrow ? 32 : 44
                            Row {
                                spacing: 4
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "No."
                                    color: page.paper.muted
                                    font.family: Hw.mono
                                }
                                SheetField {
                                    objectName: "numberField"
                                    width: 140
                                    mono: true
                                    horizontalAlignment: TextInput.AlignRight
                                    placeholderText: "Number"
                                    text: editor.number
                                    valid: editor.numberValid
                                    onTextEdited: editor.number = text
                                }
                            }
                        }
                    }

                    Rectangle { width: parent.width; height: 2; color: page.paper.ink }

                    Flow {
                        width: parent.width
                        spacing: 24
                        Column {
                            width: page.narrow ? parent.width : 260
                            spacing: 4
                            Text { text: "BILL TO"; color: page.paper.muted; font.family: Hw.sans; font.pixelSize: 11; font.letterSpacing: 1 }
                            ComboBox {
                                objectName: "clientPick"
                                width: parent.width
                                model: editor.clients
                                currentIndex: editor.clientIndex
                                enabled: !editor.editing
                                displayText: currentIndex < 0 ? "Choose a client" : currentText
                                Accessible.name: "Bill to"
                                onActivated: index => editor.pickClient(index)
                            }
                        }
                        Column {
                            spacing: 4
                            Text { text: "ISSUED"; color: page.paper.muted; font.family: Hw.sans; font.pixelSize: 11; font.letterSpacing: 1 }
                            Text { text: editor.issuedText; color: page.paper.ink; font.family: Hw.mono; font.pixelSize: 14 }
                        }
                        Column {
                            spacing: 4
                            Text { text: "DUE"; color: page.paper.muted; font.family: Hw.sans; font.pixelSize: 11; font.letterSpacing: 1 }
                            Text { text: editor.dueText; color: page.paper.ink; font.family: Hw.mono; font.pixelSize: 14 }
                        }
                    }

                    Text {
                        width: parent.width
                        visible: editor.noLinesText !== ""
                        text: editor.noLinesText
                        color: page.paper.muted
                        font.family: Hw.sans
                        wrapMode: Text.Wrap
                    }

                    Repeater {
                        model: editor.lines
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
                            width: sheet.width
                            spacing: 6
                            Rectangle { width: parent.width; height: 1; color: page.paper.line }
                            Flow {
                                width: parent.width
                                spacing: 8
                                SheetField {
                                    width: page.narrow ? parent.width - 48 : parent.width - 420
                                    placeholderText: "Description"
                                    text: line.description
                                    valid: line.descriptionValid
                                    onTextEdited: editor.setLineText(line.index, "description", text)
                                }
                                SheetField {
                                    width: 80
                                    mono: true
                                    horizontalAlignment: TextInput.AlignRight
                                    placeholderText: "1:30"
                                    text: line.time
                                    valid: line.timeValid
                                    onTextEdited: editor.setLineText(line.index, "time", text)
                                }
                                SheetField {
                                    width: 110
                                    mono: true
                                    horizontalAlignment: TextInput.AlignRight
                                    placeholderText: "Rate"
                                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                                    text: line.rate
                                    valid: line.rateValid
                                    onTextEdited: editor.setLineText(line.index, "rate", text)
                                }
                                Text { height: 30; verticalAlignment: Text.AlignVCenter; text: "/h"; color: page.paper.muted }
                                Text {
                                    width: 110
                                    height: 30
                                    verticalAlignment: Text.AlignVCenter
                                    horizontalAlignment: Text.AlignRight
                                    text: line.amountText
                                    color: page.paper.ink
                                    font.family: Hw.mono
                                }
                                HwIconButton {
                                    iconName: "close"
                                    iconColor: page.paper.muted
                                    tooltip: "Remove line"
                                    onClicked: editor.removeLine(line.index)
                                }
                            }
                        }
                    }

                    Rectangle { width: parent.width; height: 1; color: page.paper.line }
                    TextButton {
                        objectName: "addLine"
                        text: "Add line"
                        enabled: editor.hasClient
                        tone: page.paper.accent
                        onClicked: editor.addLine()
                    }

                    Column {
                        anchors.right: parent.right
                        width: Math.min(parent.width, 320)
                        spacing: 6
                        Item {
                            width: parent.width; height: 24
                            Text { text: "Subtotal"; color: page.paper.ink; font.family: Hw.sans }
                            Text { anchors.right: parent.right; text: editor.subtotalText; color: page.paper.ink; font.family: Hw.mono }
                        }
                        Item {
                            width: parent.width; height: 32
                            Row {
                                spacing: 4
                                Text { anchors.verticalCenter: parent.verticalCenter; text: "Tax"; color: page.paper.ink; font.family: Hw.sans }
                                SheetField {
                                    objectName: "taxField"
                                    width: 70
                                    horizontalAlignment: TextInput.AlignRight
                                    placeholderText: "Tax"
                                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                                    text: editor.taxText
                                    valid: editor.taxValid
                                    onTextEdited: editor.taxText = text
                                }
                                Text { anchors.verticalCenter: parent.verticalCenter; text: "%"; color: page.paper.ink; font.family: Hw.sans }
                            }
                            Text { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: editor.taxAmountText; color: page.paper.ink; font.family: Hw.mono }
                        }
                        Rectangle { width: parent.width; height: 2; color: page.paper.ink }
                        Item {
                            width: parent.width; height: 30
                            Text { text: "Total due"; color: page.paper.ink; font.family: Hw.sans; font.pixelSize: 16; font.weight: Font.Bold }
                            Text { objectName: "totalText"; anchors.right: parent.right; text: editor.totalText; color: page.paper.ink; font.family: Hw.mono; font.pixelSize: 18; font.weight: Font.DemiBold }
                        }
                    }

                    Text { text: "NOTES"; color: page.paper.muted; font.family: Hw.sans; font.pixelSize: 11; font.letterSpacing: 1 }
                    TextArea {
                        width: parent.width
                        placeholderText: "Add a note (optional)"
                        Accessible.name: "Notes"
                        text: editor.notes
                        color: page.paper.ink
                        placeholderTextColor: page.paper.muted
                        wrapMode: TextEdit.Wrap
                        onTextChanged: if (text !== editor.notes) editor.notes = text
                        background: Rectangle { radius: 4; color: Qt.rgba(0.106, 0.122, 0.165, 0.05) }
                    }

                    Rectangle {
                        width: parent.width
                        height: payColumn.height + 28
                        radius: 4
                        color: "transparent"
                        border.width: 1.2
                        border.color: editor.payLinkFilled ? page.paper.accent : page.paper.line
                        Column {
                            id: payColumn
                            x: 14
                            y: 14
                            width: parent.width - 28
                            spacing: 6
                            Text { text: "Pay online by card"; color: page.paper.ink; font.family: Hw.sans; font.weight: Font.Bold }
                            SheetField {
                                width: parent.width
                                placeholderText: "Payment link (optional) — https://buy.stripe.com/…"
                                inputMethodHints: Qt.ImhUrlCharactersOnly
                                text: editor.payLink
                                onTextEdited: editor.payLink = text
                            }
                        }
                    }
                }
            }
        }
    }
}
