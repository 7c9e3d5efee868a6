pragma Singleton
import QtQuick

// Entry points of the invoicing pages and dialogs. A dialog's entry point takes first the place
// it opens over (the calling screen; the top page when null), then what it is about; a page's
// takes no place.
QtObject {
    // Pushes the invoice editor over the shell. `args` may hold clientId, fromMs, toMs (a new
    // invoice for that client and period) or invoiceId (a stored invoice); none for "+ Invoice".
    // They are read by name, so a view-model's range object does as well as a plain one.
    function showInvoiceEditor(args) {
        const properties = {}
        // A client's range that is not valid (nothing unbilled) opens a blank invoice.
        const given = args && args.valid !== false ? args : {}
        for (const key of ["clientId", "fromMs", "toMs", "invoiceId"]) {
            if (given[key] !== undefined)
                properties[key] = given[key]
        }
        return AppScope.showPage("InvoiceEditorPage.qml", "the invoice editor", properties)
    }

    // The actions of one stored invoice, over `place`. The dialog and what it leads to belong to
    // that screen and go with it.
    function showInvoiceActions(place, invoiceId) {
        const where = place || AppScope.pageHost.currentItem
        return AppScope.showDialog(where, "InvoiceActionsDialog.qml", "the invoice",
                                   { invoiceId: invoiceId, place: where })
    }

    // Deletes invoice `invoiceId` from a list after the same question its actions ask.
    function confirmDelete(invoiceId) {
        // Made here rather than declared: the model's file reaches AppScope, which loads this one.
        const actions = Qt.createComponent("InvoiceDeleter.qml").createObject(null, { invoiceId: invoiceId })
        const done = () => actions.destroy()
        return AppScope.confirm(actions.deleteTitle, actions.deleteMessage, "")
            .then(ok => { if (ok) actions.deleteInvoice() })
            .then(done, done)
    }

    // After the editor stored invoice `invoiceId`: closes the editor and, for a new invoice, opens
    // its actions on the page under it.
    function editorSaved(invoiceId, created) {
        AppScope.popPage()
        if (created)
            showInvoiceActions(null, invoiceId)
    }

    // Asks for the day the money of invoice `invoiceId` arrived and stores it.
    function showMarkPaid(place, invoiceId) {
        return AppScope.showDialog(place || AppScope.pageHost.currentItem, "MarkPaidDialog.qml",
                                   "“Mark as paid”", { invoiceId: invoiceId })
    }

    // Pushes the preview of the invoice's PDF, with its "Print" action.
    function showInvoicePreview(invoiceId) {
        return AppScope.showPage("InvoicePreviewPage.qml", "the preview", { invoiceId: invoiceId })
    }

    // The editor's unsaved draft as its PDF will look; nothing is stored.
    function showDraftPreview(editor) {
        return AppScope.showPage("InvoicePreviewPage.qml", "the preview", { draft: editor })
    }
}
