pragma Singleton
import QtQuick

// Entry points of the invoicing pages and dialogs.
QtObject {
    // Pushes the invoice editor over the shell. `args` may hold clientId, fromMs, toMs (a new
    // invoice for that client and period) or invoiceId (a stored invoice); none for "+ Invoice".
    function showInvoiceEditor(args) {
        const component = Qt.createComponent("InvoiceEditorPage.qml")
        if (component.status !== Component.Ready) {
            console.warn("InvoiceEditorPage:", component.errorString())
            return null
        }
        return AppScope.pushPage(component, args || {})
    }

    // The actions of one stored invoice, over `place` (the calling screen; the top page when not
    // given). The dialog and what it leads to belong to that screen and go with it.
    function showInvoiceActions(invoiceId, place) {
        const where = place || AppScope.pageHost.currentItem
        return open("InvoiceActionsDialog.qml", where, { invoiceId: invoiceId, place: where })
    }

    // After the editor stored invoice `invoiceId`: closes the editor and, for a new invoice, opens
    // its actions on the page under it.
    function editorSaved(invoiceId, created) {
        AppScope.popPage()
        if (created)
            showInvoiceActions(invoiceId)
    }

    // Asks for the day the money of invoice `invoiceId` arrived and stores it.
    function markPaid(invoiceId, place) {
        return open("MarkPaidDialog.qml", place || AppScope.pageHost.currentItem, { invoiceId: invoiceId })
    }

    // Pushes the preview of the invoice's PDF, with its "Print" action.
    function showInvoicePreview(invoiceId) {
        return pushPreview({ invoiceId: invoiceId })
    }

    // The editor's unsaved draft as its PDF will look; nothing is stored.
    function showDraftPreview(editor) {
        return pushPreview({ draft: editor })
    }

    function pushPreview(properties) {
        const component = Qt.createComponent("InvoicePreviewPage.qml")
        if (component.status !== Component.Ready) {
            console.warn("InvoicePreviewPage:", component.errorString())
            return null
        }
        return AppScope.pushPage(component, properties)
    }

    function open(file, place, properties) {
        const component = Qt.createComponent(file)
        if (component.status !== Component.Ready) {
            console.warn(file, component.errorString())
            return null
        }
        const dialog = component.createObject(place, properties)
        dialog.open()
        return dialog
    }
}
