pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Hourwell

// Adds or edits a client. Opened through ClientDialogs.showClientDialog; every rule lives in
// ClientDialogModel.
HwDialog {
    id: dialog
    objectName: "clientDialog"

    property real clientId: -1
    readonly property alias model: clientModel

    title: clientModel.title
    width: Math.min(Hw.clientDialogWidth + leftPadding + rightPadding,
                    parent ? parent.width - 2 * Hw.spacingXl : Hw.dialogMaxWidth)
    height: parent ? Math.min(implicitHeight, parent.height - 2 * Hw.spacingXl) : implicitHeight

    ClientDialogModel {
        id: clientModel
        state: AppScope.state
        Component.onCompleted: open(dialog.clientId)
    }

    function save() {
        if (clientModel.save())
            dialog.close()
    }

    onClosed: destroy()
    onOpened: nameField.field.forceActiveFocus()

    // A form taller than the dialog (an e-invoice format's fields) scrolls to the focused field.
    RevealingFlickable {
        id: scroller
        objectName: "clientScroller"
        implicitWidth: Hw.clientDialogWidth
        implicitHeight: form.implicitHeight
        // The content area between title and buttons: taller content scrolls inside it.
        anchors.fill: parent
        contentWidth: width
        contentHeight: form.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: form
            width: scroller.width
            spacing: Hw.spacingM

            HwTextField {
                id: nameField
                objectName: "clientName"
                Layout.fillWidth: true
                Layout.topMargin: Hw.spacingS
                label: "Client name"
                field.Accessible.name: label
                text: clientModel.name
                error: clientModel.nameError
                onTextEdited: clientModel.name = text
            }
            HwComboBox {
                objectName: "clientCurrency"
                Layout.fillWidth: true
                label: "Invoice currency"
                Accessible.name: label
                model: clientModel.currencies
                textRole: "label"
                currentIndex: clientModel.currencyIndex
                onPicked: index => clientModel.chooseCurrency(index)
            }
            PlainTextArea {
                id: address
                objectName: "clientAddress"
                Layout.fillWidth: true
                // Two lines at least, four at most; longer addresses scroll inside.
                Layout.preferredHeight: Math.min(Math.max(contentHeight, 2 * Hw.notesLineHeight), 4 * Hw.notesLineHeight) + topPadding + bottomPadding
                leftPadding: Hw.spacingL
                rightPadding: Hw.spacingL
                topPadding: Hw.spacingL
                bottomPadding: Hw.spacingL
                wrapMode: TextEdit.Wrap
                color: Hw.ink
                selectionColor: Hw.tint(Hw.accent, 0.4)
                selectedTextColor: Hw.ink
                font.family: Hw.sans
                font.pixelSize: Hw.bodyLargeSize
                Accessible.name: "Billing address (optional)"
                text: clientModel.address
                onTextChanged: if (activeFocus) clientModel.address = text
                background: FieldFrame {
                    label: "Billing address (optional)"
                    focused: address.activeFocus
                    filled: address.text !== ""
                }
            }
            HwComboBox {
                objectName: "clientCountry"
                Layout.fillWidth: true
                label: "Client country"
                Accessible.name: label
                model: clientModel.countries
                textRole: "label"
                currentIndex: clientModel.countryIndex
                onPicked: index => clientModel.chooseCountry(index)
            }
            Repeater {
                model: clientModel.taxFields
                delegate: HwTextField {
                    required property string key
                    required property string value
                    required property string caption
                    objectName: "tax " + key
                    Layout.fillWidth: true
                    label: caption
                    field.Accessible.name: caption
                    text: value
                    onTextEdited: clientModel.setTaxValue(key, text)
                }
            }
            HwComboBox {
                objectName: "clientIsoCountry"
                Layout.fillWidth: true
                visible: clientModel.isoChoice
                label: clientModel.isoLabel
                Accessible.name: label
                model: clientModel.isoCountries
                textRole: "label"
                currentIndex: clientModel.isoIndex
                onPicked: index => clientModel.chooseIso(index)
            }
            HwComboBox {
                objectName: "clientFormat"
                Layout.fillWidth: true
                label: "E-invoice format"
                Accessible.name: label
                model: clientModel.formats
                textRole: "label"
                currentIndex: clientModel.formatIndex
                onPicked: index => clientModel.chooseFormat(index)
            }
            // What the chosen e-invoice format needs besides; hidden for a PDF or Factur-X.
            HwTextArea {
                objectName: "clientStreet"
                visible: clientModel.detailsShown
                Layout.fillWidth: true
                label: "Street and house number"
                lines: 1
                text: clientModel.street
                onTextEdited: clientModel.street = text
            }
            RowLayout {
                visible: clientModel.detailsShown
                Layout.fillWidth: true
                spacing: Hw.spacingM
                HwTextField {
                    objectName: "clientPostCode"
                    Layout.preferredWidth: Hw.clientDialogWidth / 3
                    label: "Post code"
                    field.Accessible.name: label
                    text: clientModel.postCode
                    onTextEdited: clientModel.postCode = text
                }
                HwTextField {
                    objectName: "clientCity"
                    Layout.fillWidth: true
                    label: "City"
                    field.Accessible.name: label
                    text: clientModel.city
                    onTextEdited: clientModel.city = text
                }
            }
            HwComboBox {
                objectName: "clientScheme"
                visible: clientModel.detailsShown
                Layout.fillWidth: true
                label: "Electronic address (Peppol)"
                Accessible.name: label
                model: clientModel.schemes
                textRole: "label"
                currentIndex: clientModel.schemeIndex
                onPicked: index => clientModel.chooseScheme(index)
            }
            HwTextField {
                objectName: "clientEndpoint"
                visible: clientModel.detailsShown
                Layout.fillWidth: true
                label: "Identifier in that scheme"
                field.Accessible.name: label
                text: clientModel.endpointId
                error: clientModel.endpointError
                onTextEdited: clientModel.endpointId = text
            }
            HwTextField {
                objectName: "clientReference"
                visible: clientModel.detailsShown
                Layout.fillWidth: true
                label: clientModel.referenceLabel
                field.Accessible.name: label
                text: clientModel.buyerReference
                onTextEdited: clientModel.buyerReference = text
            }
            HwTextField {
                objectName: "clientPayLink"
                Layout.fillWidth: true
                label: "Payment link (optional)"
                field.Accessible.name: label
                placeholderText: field.activeFocus ? "https://buy.stripe.com/… or https://rzp.io/l/…" : ""
                text: clientModel.payLink
                error: clientModel.linkError
                onTextEdited: clientModel.payLink = text
            }
        }
    }

    buttons: [
        TextButton {
            objectName: "clientArchive"
            visible: !clientModel.isNew
            text: clientModel.archiveText
            tone: Hw.muted
            Accessible.name: text
            onClicked: {
                if (clientModel.toggleArchived())
                    dialog.close()
            }
        },
        TextButton {
            text: "Cancel"
            Accessible.name: text
            onClicked: dialog.close()
        },
        FilledButton {
            objectName: "clientSave"
            text: "Save"
            Accessible.name: text
            onClicked: dialog.save()
        }
    ]
}
