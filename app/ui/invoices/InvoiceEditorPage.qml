pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Hourwell

// The invoice editor: the invoice as a sheet of paper, every value edited in place. Opened by
// AppScope.showInvoiceEditor with any of clientId, fromMs, toMs, invoiceId. The sheet is drawn in
// the light palette whatever the theme, so that it looks like the printed page; the controls
// above it (period, terms, readiness) follow the theme. InvoiceEditorModel holds every rule.
Rectangle {
    id: page
    objectName: "invoiceEditorPage"

    property double clientId: -1
    property double fromMs: -1
    property double toMs: -1
    property double invoiceId: -1
    readonly property bool narrow: width < Hw.sheetWideMin
    // (var: the palette objects have no type of their own for the linter to check.)
    readonly property var paper: Hw.lightPalette
    readonly property alias model: editor

    color: Hw.bg

    // (qmllint of Qt 6.4 knows no 64-bit integer type, so it cannot check these bindings.)
    InvoiceEditorModel {
        id: editor
        clientId: page.clientId // qmllint disable type
        fromMs: page.fromMs // qmllint disable type
        toMs: page.toMs // qmllint disable type
        invoiceId: page.invoiceId // qmllint disable type
        state: AppScope.state
    }

    // A readiness fix: the business details page or the client dialog; when it closes, the
    // editor reads the business and the client again (the pay link stays as typed).
    function fix(what) {
        const opened = what === "client" ? ClientDialogs.showClientDialog(page, editor.parties.chosenClientId) // qmllint disable type
                                         : SettingsPages.showInvoiceDetails(what)
        if (opened)
            opened.closed.connect(editor.refresh)
    }

    // The period's first and last day, for the range picker.
    function openPeriod() {
        const first = editor.dates.periodFirst
        const last = editor.dates.periodLast
        rangePicker.openRange([first.year, first.month, first.day, last.year, last.month, last.day])
    }

    DatePicker {
        id: rangePicker
        objectName: "rangePicker"
        onPickedRange: (y1, m1, d1, y2, m2, d2) => editor.pickRangeDays([y1, m1, d1, y2, m2, d2])
    }
    DatePicker {
        id: issuedPicker
        objectName: "issuedPicker"
        onPicked: (y, m, d) => editor.pickIssuedDay(y, m, d)
    }
    DatePicker {
        id: duePicker
        objectName: "duePicker"
        onPicked: (y, m, d) => editor.pickDueDay(y, m, d)
    }

    HwAppBar {
        id: bar
        width: parent.width
        title: editor.title
        onBack: AppScope.popPage()
        HwIconButton {
            objectName: "previewDraft"
            visible: editor.hasClient
            iconName: "picture_as_pdf"
            tooltip: "PDF preview"
            onClicked: InvoiceDialogs.showDraftPreview(editor)
        }
        FilledButton {
            objectName: "saveInvoice"
            text: editor.saveLabel
            enabled: editor.ready
            onClicked: {
                const id = editor.save()
                if (id > 0)
                    InvoiceDialogs.editorSaved(id, page.invoiceId < 0)
            }
        }
    }

    RevealingFlickable {
        id: scroller
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentWidth: width
        contentHeight: column.height + 2 * Hw.spacingXl
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: Math.min(Hw.sheetMaxWidth, scroller.width - 2 * (page.narrow ? Hw.spacingM : Hw.spacingXl))
            x: (scroller.width - width) / 2
            y: Hw.spacingL
            spacing: Hw.spacingL

            EditorTerms {
                editor: editor
                onRangeClicked: page.openPeriod()
            }
            EditorReadiness {
                editor: editor
                onFix: what => page.fix(what)
            }

            // The sheet: light whatever the theme, like the printed page.
            Rectangle {
                objectName: "sheet"
                width: parent.width
                height: sheet.height + 2 * sheet.y
                radius: Hw.radius
                color: "#FFFFFF"
                border.width: 1
                border.color: page.paper.line

                Column {
                    id: sheet
                    x: page.narrow ? Hw.spacingL : Hw.sheetPadWide
                    y: page.narrow ? Hw.spacingL : Hw.sheetPadWide
                    width: parent.width - 2 * x
                    spacing: Hw.spacingM

                    SheetHeader {
                        editor: editor
                        narrow: page.narrow
                        width: parent.width
                        onIssuedClicked: {
                            const d = editor.dates.issuedDay
                            issuedPicker.openAt(d.year, d.month, d.day)
                        }
                        onPeriodClicked: page.openPeriod()
                        onDueClicked: {
                            const d = editor.dates.dueDay
                            duePicker.openAt(d.year, d.month, d.day)
                        }
                    }
                    SheetLines {
                        editor: editor
                        narrow: page.narrow
                        width: parent.width
                    }
                    SheetTotals {
                        editor: editor
                    }
                    SheetPayment {
                        editor: editor
                        width: parent.width
                    }
                    SheetFooter {
                        editor: editor
                        width: parent.width
                    }
                }
            }
        }
    }
}
