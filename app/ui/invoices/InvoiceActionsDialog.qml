pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Hourwell

// Everything that can be done to one stored invoice, opened by InvoiceDialogs.showInvoiceActions.
// A tap closes the dialog first and then runs its action; the dialog destroys itself once that
// action has finished. InvoiceActionsModel holds the rules.
HwDialog {
    id: dialog
    objectName: "invoiceActions"

    property double invoiceId: -1
    // The screen that opened the dialog: questions and pages that follow belong to it.
    property Item place: null
    property var pending: null
    readonly property alias model: actions

    width: Math.min(Hw.actionsDialogWidth, parent ? parent.width - 2 * Hw.spacingXl : Hw.actionsDialogWidth)
    padding: 0
    topPadding: Hw.spacingS
    bottomPadding: Hw.spacingS

    InvoiceActionsModel {
        id: actions
        state: AppScope.state
        platform: AppScope.platform
        invoiceId: dialog.invoiceId // qmllint disable type
    }

    // Runs `action` (which may return a promise) once the dialog has closed.
    function choose(action) {
        dialog.pending = action
        dialog.close()
    }

    onClosed: {
        const action = dialog.pending
        dialog.pending = null
        const done = () => dialog.destroy()
        if (!action) {
            done()
            return
        }
        Promise.resolve(action()).then(done, done)
    }

    RevealingFlickable {
        id: scroller
        width: dialog.availableWidth
        implicitHeight: Math.min(rows.implicitHeight, (dialog.parent ? dialog.parent.height : 640) - 96)
        height: implicitHeight
        contentHeight: rows.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: rows
            width: scroller.width

            Column {
                objectName: "invoiceActionsHeader"
                x: Hw.spacingXl
                width: parent.width - 2 * Hw.spacingXl
                topPadding: Hw.spacingM
                bottomPadding: Hw.spacingM
                spacing: Hw.spacingXs
                Text {
                    objectName: "invoiceActionsTitle"
                    width: parent.width
                    text: actions.title
                    color: Hw.ink
                    elide: Text.ElideRight
                    font: Hw.withWeight(Hw.title, Font.DemiBold)
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    objectName: "invoiceActionsSubtitle"
                    width: parent.width
                    text: actions.subtitle
                    color: Hw.muted
                    wrapMode: Text.Wrap
                    font: Hw.body
                }
            }
            InvoiceActionRow {
                objectName: "actionMarkPaid"
                width: parent.width
                visible: !actions.paid
                iconName: "check_circle_outline"
                title: "Mark as paid"
                subtitle: "Pick the date the money arrived"
                onClicked: dialog.choose(() => InvoiceDialogs.showMarkPaid(dialog.place, dialog.invoiceId))
            }
            InvoiceActionRow {
                objectName: "actionMarkUnpaid"
                width: parent.width
                visible: actions.paid
                iconName: "undo"
                title: "Mark as unpaid"
                subtitle: actions.paidText
                onClicked: dialog.choose(() => actions.markUnpaid())
            }
            InvoiceActionRow {
                objectName: "actionEdit"
                width: parent.width
                iconName: "edit"
                title: "Edit invoice"
                onClicked: dialog.choose(() => InvoiceDialogs.showInvoiceEditor({ invoiceId: dialog.invoiceId }))
            }
            InvoiceActionRow {
                objectName: "actionSavePdf"
                width: parent.width
                iconName: "ios_share"
                title: "Save or share PDF"
                subtitle: actions.pdfNote
                onClicked: dialog.choose(() => actions.savePdf())
            }
            InvoiceActionRow {
                objectName: "actionSaveXml"
                width: parent.width
                iconName: "description"
                title: actions.xmlTitle
                onClicked: dialog.choose(() => actions.saveXml())
            }
            InvoiceActionRow {
                objectName: "actionPrint"
                width: parent.width
                iconName: "print"
                title: "Preview and print"
                onClicked: dialog.choose(() => InvoiceDialogs.showInvoicePreview(dialog.invoiceId))
            }
            InvoiceActionRow {
                objectName: "actionDelete"
                width: parent.width
                iconName: "delete"
                title: "Delete invoice"
                subtitle: "Its time becomes billable again"
                onClicked: dialog.choose(() => AppScope.confirm(actions.deleteTitle, actions.deleteMessage, "")
                                         .then(ok => { if (ok) actions.deleteInvoice() }))
            }
        }
    }
}
