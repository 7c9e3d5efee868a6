pragma ComponentBehavior: Bound
import QtQuick
import Hourwell

// The Invoices destination: the money outstanding, overdue and paid, chips by payment state and
// one row per invoice, newest first.
HwPage {
    id: page
    title: "Invoices"
    readonly property alias model: invoicesModel

    InvoicesModel {
        id: invoicesModel
        state: AppScope.state
    }

    actions: [
        FilledButton {
            objectName: "newInvoice"
            text: "+ Invoice"
            enabled: invoicesModel.canCreate
            onClicked: InvoiceDialogs.showInvoiceEditor({})
        }
    ]

    Empty {
        objectName: "invoicesEmpty"
        width: parent.width
        visible: !invoicesModel.hasInvoices
        message: "No invoices yet. Track some time, then turn it into an invoice here or from the Week view."
    }

    Column {
        width: parent.width
        spacing: Hw.spacingL
        visible: invoicesModel.hasInvoices

        HwCard {
            objectName: "figures"
            width: parent.width
            Flow {
                width: parent.width
                spacing: Hw.spacingXl
                Repeater {
                    model: [
                        { title: "Outstanding", text: invoicesModel.outstandingText, tone: Hw.ink },
                        { title: "Overdue", text: invoicesModel.overdueText, tone: Hw.accent },
                        { title: "Paid", text: invoicesModel.paidText, tone: Hw.ok }
                    ]
                    delegate: Column {
                        id: figure
                        required property var modelData
                        width: Hw.summaryWidth
                        spacing: Hw.spacingXs
                        // Announced as one figure with its label: "Outstanding, £1,200.00".
                        Accessible.role: Accessible.StaticText
                        Accessible.name: figure.modelData.title + ", " + figure.modelData.text
                        HwLabel { text: figure.modelData.title }
                        MonoText {
                            text: figure.modelData.text
                            color: figure.modelData.tone
                            font.pixelSize: Hw.bodyLargeSize
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }
        }

        Flow {
            width: parent.width
            spacing: Hw.spacingS
            Repeater {
                model: invoicesModel.chipLabels
                delegate: HwChip {
                    required property string modelData
                    required property int index
                    objectName: "chip" + index
                    text: modelData
                    selected: invoicesModel.filter === index
                    onClicked: invoicesModel.filter = index
                }
            }
        }

        Text {
            objectName: "nothingHere"
            width: parent.width
            visible: invoicesModel.rows.count === 0
            text: "Nothing here."
            color: Hw.muted
            font.family: Hw.sans
            font.pixelSize: Hw.leadSize
            horizontalAlignment: Text.AlignHCenter
        }

        HwCard {
            objectName: "invoiceList"
            width: parent.width
            visible: invoicesModel.rows.count > 0
            padding: 0
            Column {
                width: parent.width
                Repeater {
                    model: invoicesModel.rows
                    delegate: HwListRow {
                        id: row
                        required property int index
                        required property double invoiceId
                        required property string title
                        required property string statusWord
                        required property string statusTone
                        required property string statusDetail
                        required property string totalText
                        required property bool unpaid
                        required property string markPaidTip

                        width: parent.width
                        height: Math.max(Hw.rowHeight, texts.implicitHeight + 2 * Hw.spacingM)
                        // From the keyboard: arrows move, Enter opens the actions, Delete asks to
                        // delete as the actions' "Delete invoice" does.
                        objectName: "invoiceItem"
                        rowGroup: "invoices"
                        deletable: true
                        Accessible.name: Hw.spoken([title, statusWord, statusDetail, totalText])
                        onClicked: InvoiceDialogs.showInvoiceActions(page, row.invoiceId)
                        onDeleteRequested: InvoiceDialogs.confirmDelete(row.invoiceId)

                        // Tapping the row opens the invoice's actions.
                        MouseArea {
                            id: rowArea
                            objectName: "invoiceRow"
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: row.clicked()
                        }
                        Rectangle {
                            anchors.fill: parent
                            color: rowArea.pressed ? Hw.tint(Hw.ink, 0.08) : rowArea.containsMouse ? Hw.tint(Hw.ink, 0.04) : "transparent"
                        }
                        HwDivider {
                            width: parent.width
                            visible: row.index > 0
                        }
                        Column {
                            id: texts
                            x: Hw.spacingL
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - x - ends.width - Hw.spacingXl
                            spacing: Hw.spacingXxs
                            Text {
                                width: parent.width
                                text: row.title
                                color: Hw.ink
                                font.family: Hw.sans
                                font.pixelSize: Hw.leadSize
                                font.weight: Font.Medium
                                elide: Text.ElideRight
                            }
                            Row {
                                Text {
                                    text: row.statusWord
                                    color: Hw[row.statusTone]
                                    font.family: Hw.sans
                                    font.pixelSize: Hw.captionSize
                                    font.weight: Font.DemiBold
                                    font.letterSpacing: Hw.capsTracking
                                    anchors.baseline: detail.baseline
                                }
                                Text {
                                    id: detail
                                    text: "  ·  " + row.statusDetail
                                    color: Hw.muted
                                    font.family: Hw.sans
                                    font.pixelSize: Hw.detailSize
                                }
                            }
                        }
                        Row {
                            id: ends
                            anchors.right: parent.right
                            anchors.rightMargin: Hw.spacingS
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: Hw.spacingXs
                            MonoText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: row.totalText
                                font.pixelSize: Hw.leadSize
                                font.weight: Font.DemiBold
                                rightPadding: row.unpaid ? 0 : Hw.spacingS
                            }
                            HwIconButton {
                                objectName: "markPaid"
                                visible: row.unpaid
                                iconName: "check_circle_outline"
                                iconColor: Hw.ok
                                tooltip: row.markPaidTip
                                onClicked: InvoiceDialogs.showMarkPaid(page, row.invoiceId)
                            }
                        }
                    }
                }
            }
        }
    }
}
