import QtQuick
// (Qt 6.4's own files for QtQuick.Pdf define PdfStyle twice: the linter's warning on this import
// is theirs and cannot be silenced here.)
import QtQuick.Pdf
import Hourwell

// The PDF of a stored invoice as it will print, with "Print" (the system print dialog), pushed by
// InvoiceDialogs.showInvoicePreview; or the editor's unsaved draft, pages only, pushed by
// InvoiceDialogs.showDraftPreview. (No "ComponentBehavior: Bound": Qt PDF's view makes its
// pages from components of its own, which a bound file refuses to instantiate.)
Rectangle {
    id: page
    objectName: "invoicePreviewPage"

    property double invoiceId: -1
    property InvoiceEditorModel draft: null
    readonly property alias model: preview

    color: Hw.bg

    InvoicePreviewModel {
        id: preview
        state: AppScope.state
        platform: AppScope.platform
        invoiceId: page.invoiceId // qmllint disable type
        draft: page.draft
    }

    HwAppBar {
        id: bar
        width: parent.width
        title: preview.title
        FilledButton {
            objectName: "printInvoice"
            text: "Print"
            iconName: "print"
            visible: preview.printable
            enabled: preview.ready
            Accessible.name: text
            onClicked: preview.printDocument()
        }
    }

    // Made once the file exists: Qt PDF is given a document only when there is one to read.
    Loader {
        objectName: "previewView"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: Math.min(parent.width, Hw.previewMaxWidth)
        x: (parent.width - width) / 2
        active: preview.ready
        sourceComponent: PdfScrollablePageView {
            id: view
            // The page fills the view's width; the view sets its scale back to 1 on each load.
            // (Its own scaleToWidth() logs through a broken category in Qt 6.4.)
            function fit() {
                if (view.document.status === PdfDocument.Ready)
                    view.renderScale = view.width / view.document.pagePointSize(0).width
            }
            onWidthChanged: view.fit()
            document: PdfDocument {
                source: preview.source // qmllint disable unqualified
                // After the view's own handler, which sets the scale back to 1.
                onStatusChanged: Qt.callLater(view.fit) // qmllint disable type
            }
        }
    }
}
