pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Hourwell

// The invoice editor: the invoice as a sheet of paper, every value edited in place. Opened by
// AppScope.showInvoiceEditor with any of clientId, fromMs, toMs, invoiceId. The sheet is drawn in
// the light palette whatever the theme, so that it looks like the printed page; the controls
// above it (period, terms, readiness) follow the theme. InvoiceEditorModel holds every rule.
Rectangle {
    id: page
    objectName: "invoiceEditorPage"

    property double clientId: -1
    property double fromMs: -1
    property double toMs: -1
    property double invoiceId: -1
    readonly property bool narrow: width < Hw.sheetWideMin
    // (var: the palette objects have no type of their own for the linter to check.)
    readonly property var paper: Hw.lightPalette
    readonly property alias model: editor

    color: Hw.bg

    // (qmllint of Qt 6.4 knows no 64-bit integer type, so it cannot check these bindings.)
    InvoiceEditorModel {
        id: editor
        clientId: page.clientId // qmllint disable type
        fromMs: page.fromMs // qmllint disable type
        toMs: page.toMs // qmllint disable type
        invoiceId: page.invoiceId // qmllint disable type
        state: AppScope.state
    }

    // A readiness fix: the business details page or the client dialog; when it closes, the
    // editor reads the business and the client again (the pay link stays as typed).
    function fix(what) {
        const opened = what === "client" ? ClientDialogs.showClientDialog(page, editor.chosenClientId) // qmllint disable type
                                         : SettingsPages.showInvoiceDetails(what)
        if (opened)
            opened.closed.connect(editor.refresh)
    }

    DatePicker {
        id: rangePicker
        objectName: "rangePicker"
        onPickedRange: (y1, m1, d1, y2, m2, d2) => editor.pickRangeDays([y1, m1, d1, y2, m2, d2])
    }
    DatePicker {
        id: issuedPicker
        objectName: "issuedPicker"
        onPicked: (y, m, d) => editor.pickIssuedDay(y, m, d)
    }
    DatePicker {
        id: duePicker
        objectName: "duePicker"
        onPicked: (y, m, d) => editor.pickDueDay(y, m, d)
    }

    // A small caps heading on the sheet.
    component SheetLabel: Text {
        color: page.paper.muted
        font.family: Hw.sans
        font.pixelSize: Hw.overlineSize
        font.weight: Font.Medium
        font.letterSpacing: Hw.capsTracking
    }
    // Plain text on the sheet.
    component SheetText: Text {
        color: page.paper.ink
        font.family: Hw.sans
        font.pixelSize: Hw.textSize
    }
    // A date on the sheet that opens its picker.
    component SheetDate: AbstractButton {
        id: dateButton
        property string heading
        implicitWidth: dateColumn.implicitWidth + 2 * Hw.sheetFieldPadX
        implicitHeight: dateColumn.implicitHeight + 2 * Hw.spacingXs
        Accessible.name: heading + " " + text
        background: Rectangle {
            radius: Hw.radiusSmall
            color: dateButton.hovered || dateButton.visualFocus ? Qt.rgba(0.106, 0.122, 0.165, 0.05) : "transparent"
            border.width: dateButton.visualFocus ? 1 : 0
            border.color: page.paper.accent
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
                color: page.paper.ink
                font.family: Hw.mono
                font.pixelSize: Hw.textSize
            }
        }
    }

    HwAppBar {
        id: bar
        width: parent.width
        title: editor.title
        onBack: AppScope.popPage()
        HwIconButton {
            objectName: "previewDraft"
            visible: editor.hasClient
            iconName: "picture_as_pdf"
            tooltip: "PDF preview"
            onClicked: InvoiceDialogs.showDraftPreview(editor)
        }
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

    RevealingFlickable {
        id: scroller
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentWidth: width
        contentHeight: column.height + 2 * Hw.spacingXl
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: Math.min(Hw.sheetMaxWidth, scroller.width - 2 * (page.narrow ? Hw.spacingM : Hw.spacingXl))
            x: (scroller.width - width) / 2
            y: Hw.spacingL
            spacing: Hw.spacingL

            Flow {
                width: parent.width
                spacing: Hw.spacingS
                OutlinedButton {
                    objectName: "rangeButton"
                    visible: !editor.editing
                    iconName: "date_range"
                    text: editor.rangeText
                    onClicked: rangePicker.openRange(editor.periodDays)
                }
                Repeater {
                    model: [7, 14, 30]
                    delegate: HwChip {
                        required property int modelData
                        objectName: "termChip" + modelData
                        text: "Due in " + modelData + " days"
                        selected: editor.termDays === modelData
                        onClicked: editor.setTerm(modelData)
                    }
                }
                Text {
                    height: Hw.chipHeight
                    verticalAlignment: Text.AlignVCenter
                    text: "Click anything on the invoice to change it."
                    color: Hw.muted
                    font.family: Hw.sans
                    font.pixelSize: Hw.detailSize
                }
            }

            // What the invoice still lacks, each with a way to add it.
            HwCard {
                objectName: "readinessCard"
                width: parent.width
                visible: editor.hasClient
                Column {
                    id: readyColumn
                    width: parent.width
                    spacing: Hw.spacingXs
                    HwLabel {
                        text: "Ready to send"
                        bottomPadding: Hw.spacingXs
                    }
                    Repeater {
                        model: editor.readiness
                        delegate: Item {
                            id: readyRow
                            required property string text
                            required property string mark
                            required property string fix
                            width: readyColumn.width
                            height: Math.max(Hw.readyRowHeight, readyText.implicitHeight + Hw.spacingM)
                            HwIcon {
                                id: readyIcon
                                anchors.verticalCenter: parent.verticalCenter
                                size: 20
                                name: readyRow.mark === "done" ? "check_circle_filled"
                                                                : readyRow.mark === "needed" ? "error_outline" : "radio_button_unchecked"
                                color: readyRow.mark === "done" ? Hw.ok : readyRow.mark === "needed" ? Hw.accent : Hw.muted
                            }
                            Text {
                                id: readyText
                                anchors.left: readyIcon.right
                                anchors.leftMargin: Hw.spacingM
                                anchors.right: addButton.left
                                anchors.verticalCenter: parent.verticalCenter
                                text: readyRow.text
                                color: Hw.ink
                                wrapMode: Text.Wrap
                                font.family: Hw.sans
                                font.pixelSize: Hw.textSize
                            }
                            TextButton {
                                id: addButton
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                visible: readyRow.fix !== ""
                                width: visible ? implicitWidth : 0
                                text: "Add"
                                Accessible.name: "Add " + readyRow.text
                                onClicked: page.fix(readyRow.fix)
                            }
                        }
                    }
                    // The e-invoice data: what it still lacks; the PDF goes out plain meanwhile.
                    Text {
                        objectName: "eInvoiceText"
                        width: parent.width
                        visible: editor.eInvoiceWanted
                        topPadding: Hw.spacingS
                        text: editor.eInvoiceText
                        color: Hw.muted
                        wrapMode: Text.Wrap
                        font.family: Hw.sans
                        font.pixelSize: Hw.detailSize
                    }
                    Repeater {
                        model: editor.eInvoiceRows
                        delegate: Item {
                            id: lackRow
                            required property string text
                            required property string fix
                            width: readyColumn.width
                            height: Hw.lackRowHeight
                            HwIcon {
                                id: lackIcon
                                anchors.verticalCenter: parent.verticalCenter
                                size: 20
                                name: "radio_button_unchecked"
                                color: Hw.muted
                            }
                            Text {
                                anchors.left: lackIcon.right
                                anchors.leftMargin: Hw.spacingM
                                anchors.right: lackAdd.left
                                anchors.verticalCenter: parent.verticalCenter
                                text: lackRow.text
                                color: Hw.ink
                                elide: Text.ElideRight
                                font.family: Hw.sans
                                font.pixelSize: Hw.textSize
                            }
                            TextButton {
                                id: lackAdd
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                visible: lackRow.fix !== ""
                                width: visible ? implicitWidth : 0
                                text: "Add"
                                Accessible.name: "Add " + lackRow.text
                                onClicked: page.fix(lackRow.fix)
                            }
                        }
                    }
                }
            }

            // The sheet: light whatever the theme, like the printed page.
            Rectangle {
                objectName: "sheet"
                width: parent.width
                height: sheet.height + 2 * sheet.y
                radius: Hw.radius
                color: "#FFFFFF"
                border.width: 1
                border.color: page.paper.line

                Column {
                    id: sheet
                    x: page.narrow ? Hw.spacingL : Hw.sheetPadWide
                    y: page.narrow ? Hw.spacingL : Hw.sheetPadWide
                    width: parent.width - 2 * x
                    spacing: Hw.spacingM

                    // Header: who sends it on the left, "Invoice" and its number on the right.
                    Item {
                        width: parent.width
                        height: Math.max(identity.height, titleColumn.height)
                        Column {
                            id: identity
                            width: parent.width - titleColumn.width - Hw.spacingL
                            spacing: Hw.spacingXs
                            HoverHandler {
                                id: identityHover
                            }
                            ToolTip.visible: identityHover.hovered
                            ToolTip.text: "Your business details come from Settings"
                            ToolTip.delay: 500
                            Text {
                                width: parent.width
                                text: editor.businessName !== "" ? editor.businessName : "Your business"
                                color: editor.businessName !== "" ? page.paper.ink : page.paper.muted
                                wrapMode: Text.Wrap
                                font.family: Hw.sans
                                font.pixelSize: page.narrow ? Hw.headingSize : Hw.titleSize
                                font.weight: Font.Bold
                            }
                            Text {
                                width: parent.width
                                visible: text !== ""
                                text: editor.businessAddress
                                color: page.paper.muted
                                wrapMode: Text.Wrap
                                font.family: Hw.sans
                                font.pixelSize: Hw.captionSize
                            }
                            Text {
                                width: parent.width
                                visible: text !== ""
                                text: editor.businessTax
                                color: page.paper.muted
                                wrapMode: Text.Wrap
                                font.family: Hw.sans
                                font.pixelSize: Hw.captionSize
                            }
                        }
                        Column {
                            id: titleColumn
                            anchors.right: parent.right
                            spacing: Hw.spacingXs
                            Text {
                                anchors.right: parent.right
                                text: "Invoice"
                                color: page.paper.ink
                                font.family: Hw.sans
                                font.pixelSize: page.narrow ? Hw.headlineSize : Hw.sheetTitleSize
                                font.weight: Font.Bold
                            }
                            Row {
                                anchors.right: parent.right
                                spacing: Hw.spacingXs
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "No."
                                    color: page.paper.muted
                                    font.family: Hw.mono
                                    font.pixelSize: Hw.textSize
                                }
                                SheetField {
                                    objectName: "numberField"
                                    width: page.narrow ? Hw.sheetNumberWidthNarrow : Hw.sheetNumberWidth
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

                    // Details strip: BILL TO, ISSUED, DUE.
                    Flow {
                        width: parent.width
                        spacing: Hw.spacingXl
                        Column {
                            id: billTo
                            width: page.narrow ? parent.width : Hw.sheetBillToWidth
                            spacing: Hw.spacingXs
                            SheetLabel {
                                text: "BILL TO"
                            }
                            ComboBox {
                                id: clientPick
                                objectName: "clientPick"
                                width: parent.width
                                height: Hw.sheetRowHeight
                                model: editor.clients
                                textRole: "label"
                                valueRole: "optionId"
                                currentIndex: editor.clientIndex
                                enabled: !editor.editing
                                displayText: currentIndex < 0 ? "Choose a client" : currentText
                                font.family: Hw.sans
                                font.pixelSize: Hw.leadSize
                                font.weight: Font.DemiBold
                                Accessible.name: "Bill to"
                                onActivated: index => editor.pickClient(index)
                                contentItem: Text {
                                    leftPadding: Hw.sheetFieldPadX
                                    text: clientPick.displayText
                                    color: clientPick.currentIndex < 0 ? page.paper.muted : page.paper.ink
                                    font: clientPick.font
                                    elide: Text.ElideRight
                                    verticalAlignment: Text.AlignVCenter
                                }
                                indicator: HwIcon {
                                    x: clientPick.width - width - Hw.sheetFieldPadX
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: clientPick.enabled
                                    name: "arrow_drop_down"
                                    color: page.paper.muted
                                }
                                background: Rectangle {
                                    radius: Hw.radiusSmall
                                    color: clientPick.enabled ? Qt.rgba(0.106, 0.122, 0.165, 0.05) : "transparent"
                                    border.width: clientPick.visualFocus ? 1 : 0
                                    border.color: page.paper.accent
                                }
                            }
                            Text {
                                objectName: "clientAddress"
                                width: parent.width
                                visible: text !== ""
                                leftPadding: Hw.sheetFieldPadX
                                text: editor.clientAddress
                                color: page.paper.muted
                                wrapMode: Text.Wrap
                                font.family: Hw.sans
                                font.pixelSize: Hw.captionSize
                            }
                            Repeater {
                                model: editor.clientTaxLines
                                delegate: Text {
                                    required property string modelData
                                    width: billTo.width
                                    leftPadding: Hw.sheetFieldPadX
                                    text: modelData
                                    color: page.paper.muted
                                    wrapMode: Text.Wrap
                                    font.family: Hw.sans
                                    font.pixelSize: Hw.captionSize
                                }
                            }
                            SheetField {
                                objectName: "yourReferenceField"
                                width: parent.width
                                visible: editor.hasClient
                                placeholderText: "Your reference (optional)"
                                Accessible.name: "Your reference"
                                text: editor.yourReference
                                onTextEdited: editor.yourReference = text
                            }
                        }
                        SheetDate {
                            objectName: "issuedDate"
                            heading: "ISSUED"
                            text: editor.issuedText
                            onClicked: {
                                const d = editor.issuedDay
                                issuedPicker.openAt(d[0], d[1], d[2])
                            }
                        }
                        SheetDate {
                            objectName: "dueDate"
                            heading: "DUE"
                            text: editor.dueText
                            onClicked: {
                                const d = editor.dueDay
                                duePicker.openAt(d[0], d[1], d[2])
                            }
                        }
                    }

                    // Line headings, over the columns of the wide line layout.
                    Item {
                        width: parent.width
                        height: Hw.sheetHeadingsHeight
                        visible: !page.narrow
                        SheetLabel { text: "DESCRIPTION" }
                        SheetLabel { x: parent.width - 336 - width; text: "TIME" }
                        SheetLabel { x: parent.width - 200 - width; text: "RATE" }
                        SheetLabel { x: parent.width - Hw.sheetEndRoom - width; text: "AMOUNT" }
                    }

                    SheetText {
                        width: parent.width
                        visible: editor.noLinesText !== ""
                        text: editor.noLinesText
                        color: page.paper.muted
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
                            required property string rateUnderstood
                            width: sheet.width
                            spacing: Hw.sheetGap

                            Rectangle { width: parent.width; height: 1; color: page.paper.line }
                            // Wide: one row of description, time, rate, amount and remove.
                            // Narrow: description and remove, then time, rate and amount.
                            Item {
                                width: parent.width
                                height: page.narrow ? 72 : Hw.sheetRowHeight
                                SheetField {
                                    objectName: "lineDescription"
                                    x: 0
                                    width: parent.width - (page.narrow ? 44 : 392)
                                    placeholderText: "Description"
                                    text: line.description
                                    valid: line.descriptionValid
                                    onTextEdited: editor.setLineText(line.index, InvoiceLinesModel.Description, text)
                                }
                                SheetField {
                                    objectName: "lineTime"
                                    x: page.narrow ? 0 : parent.width - 392 + 8
                                    y: page.narrow ? 38 : 0
                                    width: Hw.sheetTimeWidth
                                    mono: true
                                    horizontalAlignment: TextInput.AlignRight
                                    placeholderText: "1:30"
                                    Accessible.name: "Time"
                                    text: line.time
                                    valid: line.timeValid
                                    onTextEdited: editor.setLineText(line.index, InvoiceLinesModel.Time, text)
                                }
                                SheetField {
                                    id: rateField
                                    x: page.narrow ? 88 : parent.width - 304 + 8
                                    y: page.narrow ? 38 : 0
                                    width: Hw.sheetRateWidth
                                    mono: true
                                    horizontalAlignment: TextInput.AlignRight
                                    placeholderText: "Rate"
                                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                                    text: line.rate
                                    valid: line.rateValid
                                    onTextEdited: editor.setLineText(line.index, InvoiceLinesModel.Rate, text)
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
                                    color: page.paper.muted
                                    font.family: Hw.mono
                                    font.pixelSize: Hw.captionSize
                                }
                                Text {
                                    objectName: "lineAmount"
                                    x: parent.width - (page.narrow ? 0 : Hw.sheetEndRoom) - width
                                    y: rateField.y
                                    width: page.narrow ? parent.width - rateField.x - rateField.width - 28 : Hw.sheetAmountWidth
                                    height: rateField.height
                                    verticalAlignment: Text.AlignVCenter
                                    horizontalAlignment: Text.AlignRight
                                    text: line.amountText
                                    color: page.paper.ink
                                    elide: Text.ElideLeft
                                    font.family: Hw.mono
                                    font.pixelSize: Hw.textSize
                                }
                                HwIconButton {
                                    x: parent.width - width + 4
                                    y: -3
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
                        iconName: "add"
                        enabled: editor.hasClient
                        tone: page.paper.accent
                        onClicked: editor.addLine()
                    }

                    // Totals, right-aligned.
                    Column {
                        anchors.right: parent.right
                        width: Math.min(parent.width, Hw.sheetTotalsWidth)
                        spacing: Hw.sheetGap
                        Item {
                            width: parent.width; height: 24
                            SheetText { anchors.verticalCenter: parent.verticalCenter; text: "Subtotal" }
                            Text { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: editor.subtotalText; color: page.paper.ink; font.family: Hw.mono; font.pixelSize: Hw.textSize }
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
                                    text: editor.taxText
                                    valid: editor.taxValid
                                    onTextEdited: editor.taxText = text
                                }
                                SheetText { anchors.verticalCenter: parent.verticalCenter; text: "%" }
                            }
                            Text { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: editor.taxAmountText; color: page.paper.ink; font.family: Hw.mono; font.pixelSize: Hw.textSize }
                        }
                        Rectangle { width: parent.width; height: 2; color: page.paper.ink }
                        Item {
                            width: parent.width; height: Hw.sheetRowHeight
                            Text { anchors.verticalCenter: parent.verticalCenter; text: "Total due"; color: page.paper.ink; font.family: Hw.sans; font.pixelSize: Hw.bodyLargeSize; font.weight: Font.Bold }
                            Text { objectName: "totalText"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: editor.totalText; color: page.paper.ink; font.family: Hw.mono; font.pixelSize: Hw.sheetTotalSize; font.weight: Font.DemiBold }
                        }
                        // Why no tax is charged, as the PDF prints it.
                        Text {
                            objectName: "taxNoteText"
                            width: parent.width
                            visible: editor.taxNote !== ""
                            text: editor.taxNote
                            horizontalAlignment: Text.AlignRight
                            wrapMode: Text.Wrap
                            color: page.paper.ink
                            font.family: Hw.sans
                            font.pixelSize: Hw.textSize
                        }
                    }

                    SheetLabel {
                        topPadding: Hw.spacingS
                        text: "NOTES"
                    }
                    PlainTextArea {
                        objectName: "notesField"
                        width: parent.width
                        placeholderText: "Add a note (optional)"
                        Accessible.name: "Notes"
                        text: editor.notes
                        color: page.paper.ink
                        placeholderTextColor: page.paper.muted
                        wrapMode: TextEdit.Wrap
                        font.family: Hw.sans
                        font.pixelSize: Hw.textSize
                        onTextChanged: if (text !== editor.notes) editor.notes = text
                        background: Rectangle {
                            radius: Hw.radiusSmall
                            color: Qt.rgba(0.106, 0.122, 0.165, 0.05)
                            border.width: parent.activeFocus ? 1 : 0
                            border.color: page.paper.accent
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
                        border.color: editor.payLinkFilled ? page.paper.accent : page.paper.line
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
                                text: editor.payLink
                                onTextEdited: editor.payLink = text
                            }
                        }
                    }

                    // Footer: the bank details and the business name, as on the PDF.
                    Rectangle { width: parent.width; height: 1; color: page.paper.line }
                    SheetLabel {
                        visible: editor.bankLines.count > 0
                        text: "PAY BY BANK TRANSFER"
                    }
                    Flow {
                        objectName: "bankLines"
                        width: parent.width
                        visible: editor.bankLines.count > 0
                        spacing: Hw.spacingXl
                        Repeater {
                            model: editor.bankLines
                            delegate: Column {
                                id: bankLine
                                required property string label
                                required property string value
                                spacing: Hw.spacingXxs
                                Text {
                                    visible: bankLine.label !== ""
                                    text: bankLine.label
                                    color: page.paper.muted
                                    font.family: Hw.sans
                                    font.pixelSize: Hw.overlineSize
                                }
                                Text {
                                    text: bankLine.value
                                    color: page.paper.ink
                                    font.family: Hw.mono
                                    font.pixelSize: Hw.detailSize
                                }
                            }
                        }
                    }
                    Text {
                        text: editor.businessName
                        color: page.paper.muted
                        font.family: Hw.sans
                        font.pixelSize: Hw.overlineSize
                    }
                }
            }
        }
    }
}
