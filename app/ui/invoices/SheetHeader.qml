pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Hourwell

// The head of the invoice sheet: who sends it, "Invoice" and its number, then BILL TO and the
// two dates (each opens its picker through the page).
Column {
    id: root
    required property InvoiceEditorModel editor
    property bool narrow: false
    signal issuedClicked()
    signal dueClicked()
    signal periodClicked()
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
                text: root.editor.parties.businessName !== "" ? root.editor.parties.businessName : "Your business"
                color: root.editor.parties.businessName !== "" ? Hw.lightPalette.ink : Hw.lightPalette.muted
                wrapMode: Text.Wrap
                font.family: Hw.sans
                font.pixelSize: root.narrow ? Hw.headingSize : Hw.titleSize
                font.weight: Font.Bold
            }
            Text {
                width: parent.width
                visible: text !== ""
                text: root.editor.parties.businessAddress
                color: Hw.lightPalette.muted
                wrapMode: Text.Wrap
                font.family: Hw.sans
                font.pixelSize: Hw.captionSize
            }
            Text {
                width: parent.width
                visible: text !== ""
                text: root.editor.parties.businessTax
                color: Hw.lightPalette.muted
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
                color: Hw.lightPalette.ink
                font.family: Hw.sans
                font.pixelSize: root.narrow ? Hw.headlineSize : Hw.sheetTitleSize
                font.weight: Font.Bold
            }
            Row {
                anchors.right: parent.right
                spacing: Hw.spacingXs
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "No."
                    color: Hw.lightPalette.muted
                    font.family: Hw.mono
                    font.pixelSize: Hw.textSize
                }
                SheetField {
                    objectName: "numberField"
                    width: root.narrow ? Hw.sheetNumberWidthNarrow : Hw.sheetNumberWidth
                    mono: true
                    horizontalAlignment: TextInput.AlignRight
                    placeholderText: "Number"
                    text: root.editor.number
                    valid: root.editor.numberValid
                    onTextEdited: root.editor.number = text
                }
            }
        }
    }

    Rectangle { width: parent.width; height: 2; color: Hw.lightPalette.ink }

    // Details strip: BILL TO, ISSUED, DUE, SERVICE PERIOD.
    Flow {
        width: parent.width
        spacing: Hw.spacingXl
        Column {
            id: billTo
            width: root.narrow ? parent.width : Hw.sheetBillToWidth
            spacing: Hw.spacingXs
            SheetLabel {
                text: "BILL TO"
            }
            ComboBox {
                id: clientPick
                objectName: "clientPick"
                width: parent.width
                height: Hw.sheetRowHeight
                model: root.editor.parties.clients
                textRole: "label"
                valueRole: "optionId"
                currentIndex: root.editor.parties.clientIndex
                enabled: !root.editor.editing
                displayText: currentIndex < 0 ? "Choose a client" : currentText
                font.family: Hw.sans
                font.pixelSize: Hw.leadSize
                font.weight: Font.DemiBold
                Accessible.name: "Bill to"
                onActivated: index => root.editor.pickClient(index)
                contentItem: Text {
                    leftPadding: Hw.sheetFieldPadX
                    text: clientPick.displayText
                    color: clientPick.currentIndex < 0 ? Hw.lightPalette.muted : Hw.lightPalette.ink
                    font: clientPick.font
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                }
                indicator: HwIcon {
                    x: clientPick.width - width - Hw.sheetFieldPadX
                    anchors.verticalCenter: parent.verticalCenter
                    visible: clientPick.enabled
                    name: "arrow_drop_down"
                    color: Hw.lightPalette.muted
                }
                background: Rectangle {
                    radius: Hw.radiusSmall
                    color: clientPick.enabled ? Qt.rgba(0.106, 0.122, 0.165, 0.05) : "transparent"
                    border.width: clientPick.visualFocus ? 1 : 0
                    border.color: Hw.lightPalette.accent
                }
            }
            Text {
                objectName: "clientAddress"
                width: parent.width
                visible: text !== ""
                leftPadding: Hw.sheetFieldPadX
                text: root.editor.parties.clientAddress
                color: Hw.lightPalette.muted
                wrapMode: Text.Wrap
                font.family: Hw.sans
                font.pixelSize: Hw.captionSize
            }
            Repeater {
                model: root.editor.parties.clientTaxLines
                delegate: Text {
                    required property string modelData
                    width: billTo.width
                    leftPadding: Hw.sheetFieldPadX
                    text: modelData
                    color: Hw.lightPalette.muted
                    wrapMode: Text.Wrap
                    font.family: Hw.sans
                    font.pixelSize: Hw.captionSize
                }
            }
            SheetField {
                objectName: "yourReferenceField"
                width: parent.width
                visible: root.editor.hasClient
                placeholderText: "Your reference (optional)"
                Accessible.name: "Your reference"
                text: root.editor.yourReference
                onTextEdited: root.editor.yourReference = text
            }
        }
        SheetDate {
            objectName: "issuedDate"
            heading: "ISSUED"
            text: root.editor.dates.issuedText
            onClicked: root.issuedClicked()
        }
        SheetDate {
            objectName: "dueDate"
            heading: "DUE"
            text: root.editor.dates.dueText
            onClicked: root.dueClicked()
        }
        // The service period as the invoice prints it; a new invoice's is chosen above the sheet.
        SheetDate {
            objectName: "servicePeriod"
            visible: text !== ""
            heading: "SERVICE PERIOD"
            text: root.editor.dates.periodText
            enabled: !root.editor.editing
            onClicked: root.periodClicked()
        }
    }
}
