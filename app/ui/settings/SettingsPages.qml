pragma Singleton
import QtQuick

// Entry points of the pages that Settings, onboarding and the invoice editor push over the shell.
// (The pages are created from their file names: a singleton that named them as types would load
// them, and everything they use, while the module itself is still loading.)
QtObject {
    // Pushes the business details page for `section` ("business", "tax", "bank" or "einvoice") and returns
    // it; its `closed` signal fires when the user leaves it. Its values are saved as typed.
    function showInvoiceDetails(section) {
        return AppScope.showPage("InvoiceDetailsPage.qml", "your invoice details", { section: section })
    }

    // Pushes the Harvest import page and returns it (`closed` as above).
    function showImport() {
        return AppScope.showPage("ImportPage.qml", "the import", {})
    }
}
