pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Hourwell

// One section of the business details page ("business", "tax" or "bank"), pushed over the shell
// by SettingsPages.showInvoiceDetails. Every field saves as the user types; InvoiceDetailsModel
// holds the rules.
Rectangle {
    id: page
    objectName: "invoiceDetailsPage"

    property alias section: details.section
    readonly property alias model: details
    signal closed

    color: Hw.bg
    StackView.onRemoved: page.closed()

    InvoiceDetailsModel {
        id: details
        state: AppScope.state
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        HwAppBar {
            Layout.fillWidth: true
            title: details.title
        }

        RevealingFlickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: width
            contentHeight: column.height + 2 * Hw.spacingXl
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: column
                width: Math.min(Hw.detailsPageWidth, scroller.width - 2 * Hw.spacingL)
                x: (scroller.width - width) / 2
                y: Hw.spacingS
                spacing: Hw.stackGap

                Text {
                    objectName: "detailsIntro"
                    Layout.fillWidth: true
                    Layout.bottomMargin: Hw.spacingXs
                    text: details.intro
                    color: Hw.muted
                    wrapMode: Text.Wrap
                    font.family: Hw.sans
                    font.pixelSize: Hw.leadSize
                }

                Repeater {
                    model: details.fields
                    // One field per settings key: a line, or an area of several lines.
                    delegate: Item {
                        id: slot
                        required property string key
                        required property string label
                        required property int lines
                        required property string hint
                        readonly property bool multiLine: lines > 1
                        Layout.fillWidth: true
                        implicitHeight: multiLine ? area.implicitHeight : line.implicitHeight

                        HwTextField {
                            id: line
                            objectName: slot.multiLine ? "" : "field_" + slot.key
                            visible: !slot.multiLine
                            width: slot.width
                            label: slot.label
                            placeholderText: line.field.activeFocus ? slot.hint : ""
                            onTextEdited: details.setValue(slot.key, text)
                            Component.onCompleted: if (!slot.multiLine) line.text = details.valueOf(slot.key)
                        }
                        HwTextArea {
                            id: area
                            objectName: slot.multiLine ? "field_" + slot.key : ""
                            visible: slot.multiLine
                            width: slot.width
                            label: slot.label
                            lines: Math.max(1, slot.lines)
                            placeholderText: area.field.activeFocus ? slot.hint : ""
                            onTextEdited: details.setValue(slot.key, text)
                            Component.onCompleted: if (slot.multiLine) area.text = details.valueOf(slot.key)
                        }
                    }
                }

                // The e-invoice section: the scheme of the electronic address, and what is wrong with it.
                HwComboBox {
                    objectName: "schemeBox"
                    Layout.fillWidth: true
                    visible: details.schemeChoice
                    label: "Electronic address: scheme"
                    model: details.schemes
                    textRole: "label"
                    currentIndex: details.schemeIndex
                    Accessible.name: label
                    onPicked: index => details.chooseScheme(index)
                }
                HwTextField {
                    id: endpointField
                    objectName: "field_biz_endpoint_id"
                    Layout.fillWidth: true
                    visible: details.schemeChoice
                    label: "Electronic address: identifier"
                    field.Accessible.name: label
                    placeholderText: endpointField.field.activeFocus ? "Empty: your contact e-mail" : ""
                    error: details.endpointError
                    onTextEdited: details.setValue(details.endpointKey, text)
                    Component.onCompleted: if (details.schemeChoice) endpointField.text = details.valueOf(details.endpointKey)
                }
                HwComboBox {
                    objectName: "countryBox"
                    Layout.fillWidth: true
                    visible: details.businessChoices
                    label: "Your country"
                    model: details.countries
                    textRole: "label"
                    valueRole: "optionCode"
                    currentIndex: details.countryIndex
                    Accessible.name: label
                    onPicked: index => details.chooseCountry(details.countries.codeAt(index))
                }
                // Only for the rows that name no one country ("EU", "Other"): e-invoices name it.
                HwComboBox {
                    objectName: "memberStateBox"
                    Layout.fillWidth: true
                    visible: details.memberStateChoice
                    label: details.memberStateLabel
                    model: details.memberStates
                    textRole: "label"
                    valueRole: "optionCode"
                    currentIndex: details.memberStateIndex
                    Accessible.name: label
                    onPicked: index => details.chooseMemberState(details.memberStates.codeAt(index))
                }
                HwComboBox {
                    objectName: "currencyBox"
                    Layout.fillWidth: true
                    visible: details.businessChoices
                    label: "New clients pay in"
                    model: details.currencies
                    textRole: "label"
                    currentIndex: details.currencyIndex
                    Accessible.name: label
                    onPicked: index => details.chooseCurrency(details.currencies.codeAt(index))
                }
            }
        }
    }
}
