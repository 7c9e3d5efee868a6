/*
 * Passes property reads from the regions of the page straight to the one editor they share. No
 * part keeps a copy of a value, so there is nothing here to update when the invoice changes: the
 * editor's changed() is relayed and the bindings read again. EditorDates alone converts, from the
 * editor's instants to Day values.
 */
#include "ui/invoices/invoice_editor_parts.h"

#include "ui/invoices/invoice_editor.h"

// The editor is also the QObject parent, so it deletes its parts and m_editor stays valid while
// they are in use. It must not be null, because editor() dereferences it unchecked.
EditorPart::EditorPart(InvoiceEditorModel *editor) : QObject(editor), m_editor(editor)
{
    connect(editor, &InvoiceEditorModel::changed, this, &EditorPart::changed);
}

QString EditorDates::rangeText() const { return editor().rangeText(); }
QString EditorDates::periodText() const { return editor().periodText(); }
int EditorDates::presetIndex() const { return editor().presetIndex(); }
QString EditorDates::issuedText() const { return editor().issuedText(); }
QString EditorDates::dueText() const { return editor().dueText(); }
int EditorDates::termDays() const { return editor().termDays(); }
// Declared CONSTANT, so the editor has to hand out the same model object throughout.
OptionsModel *EditorDates::terms() const { return editor().terms(); }
int EditorDates::termIndex() const { return editor().termIndex(); }
Day EditorDates::periodFirst() const { return Day::of(editor().from().date()); }
// to() is the start of the day after: 1 April here gives 31 March.
Day EditorDates::periodLast() const { return Day::of(editor().to().date().addDays(-1)); }
Day EditorDates::issuedDay() const { return Day::of(editor().issued().date()); }
Day EditorDates::dueDay() const { return Day::of(editor().due().date()); }

OptionsModel *EditorParties::clients() const { return editor().clients(); }
int EditorParties::clientIndex() const { return editor().clientIndex(); }
qint64 EditorParties::chosenClientId() const { return editor().chosenClientId(); }
QString EditorParties::businessName() const { return editor().businessName(); }
QString EditorParties::businessAddress() const { return editor().businessAddress(); }
QString EditorParties::businessTax() const { return editor().businessTax(); }
BankLinesModel *EditorParties::bankLines() const { return editor().bankLines(); }
QString EditorParties::clientAddress() const { return editor().clientAddress(); }
QStringList EditorParties::clientTaxLines() const { return editor().clientTaxLines(); }

QString EditorTotals::subtotalText() const { return editor().subtotalText(); }
QString EditorTotals::taxAmountText() const { return editor().taxAmountText(); }
QString EditorTotals::totalText() const { return editor().totalText(); }
QString EditorTotals::taxNote() const { return editor().taxNote(); }

// Like eInvoiceRows, a CONSTANT pointer: new rows reach the view through the model's own signals,
// not through changed().
InvoiceChecksModel *EditorReadinessPart::rows() const { return editor().readiness(); }
bool EditorReadinessPart::eInvoiceWanted() const { return editor().eInvoiceWanted(); }
QString EditorReadinessPart::eInvoiceText() const { return editor().eInvoiceText(); }
InvoiceChecksModel *EditorReadinessPart::eInvoiceRows() const { return editor().eInvoiceRows(); }
