pragma Singleton
import QtQuick

// Entry points of the clients screens: the client and project dialogs, the client page, and the
// invoicing actions they lead to.
QtObject {
    function create(file, place, properties) {
        const component = Qt.createComponent(file)
        if (component.status !== Component.Ready) {
            console.warn(file, component.errorString())
            return null
        }
        const dialog = component.createObject(place, properties)
        dialog.open()
        return dialog
    }

    // The client dialog over the window of `place`, for the client `clientId` or a new one (-1).
    function showClientDialog(place, clientId) {
        return create("ClientDialog.qml", place, { clientId: clientId })
    }

    // The project dialog for the project `projectId` of the client, or a new one (-1).
    function showProjectDialog(place, clientId, projectId) {
        return create("ProjectDialog.qml", place, { clientId: clientId, projectId: projectId })
    }

    // Pushes the page of one client over the shell.
    function showClientScreen(clientId) {
        const component = Qt.createComponent("ClientScreen.qml")
        if (component.status !== Component.Ready) {
            console.warn("ClientScreen:", component.errorString())
            return null
        }
        return AppScope.pushPage(component, { clientId: clientId })
    }

    // The invoice editor for `range` (an invoiceRange of ClientsModel or ClientScreenModel); a
    // range that is not valid opens a blank invoice.
    function showInvoiceEditor(place, range) {
        return InvoiceDialogs.showInvoiceEditor(range.valid ? { clientId: range.clientId, fromMs: range.fromMs, toMs: range.toMs } : {})
    }

    // The actions of one invoice.
    function showInvoiceActions(place, invoiceId) {
        return InvoiceDialogs.showInvoiceActions(invoiceId, place)
    }
}
