pragma Singleton
import QtQuick

// Entry points of the invoicing pages.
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
}
