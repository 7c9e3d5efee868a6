pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Pdf
import Hourwell

// The PDF of a stored invoice as it will print, with "Print" (the system print dialog). Pushed
// by InvoiceDialogs.showInvoicePreview.
Rectangle {
    id: page
    objectName: "invoicePreviewPage"

    property double invoiceId: -1
    readonly property alias model: preview

    color: Hw.bg

    InvoicePreviewModel {
        id: preview
        state: AppScope.state
        platform: AppScope.platform
        invoiceId: page.invoiceId
    }

    HwAppBar {
        id: bar
        width: parent.width
        title: preview.title
        FilledButton {
            objectName: "printInvoice"
            text: "Print"
            iconName: "print"
            enabled: preview.ready
            Accessible.name: text
            onClicked: preview.print()
        }
    }

    PdfDocument {
        id: document
        source: preview.source
    }

    PdfMultiPageView {
        objectName: "previewView"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        document: document
    }
}
