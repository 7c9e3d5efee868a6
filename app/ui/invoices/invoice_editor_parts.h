#pragma once

// The invoice editor's view-model in parts, one per region of the page: the dates and terms, the
// two parties, the totals and the readiness card. Each part reads from its editor and changes
// with it; the editor holds the invoice being edited and its actions.

#include "ui/common/day.h"
#include "ui/common/options_model.h"
#include "ui/invoices/bank_lines.h"
#include "ui/invoices/invoice_checks.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class InvoiceEditorModel;

class EditorPart : public QObject
{
    Q_OBJECT
public:
    explicit EditorPart(InvoiceEditorModel *editor);

signals:
    void changed();

protected:
    const InvoiceEditorModel &editor() const { return *m_editor; }

private:
    InvoiceEditorModel *m_editor;
};

// The period, the issue and due dates, the payment terms.
class EditorDates : public EditorPart
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the invoice editor")
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY changed)
    // The service period as the invoice prints it ("March 2026") and which preset it is: 0 "Last
    // month", 1 "This month", -1 a range of its own.
    Q_PROPERTY(QString periodText READ periodText NOTIFY changed)
    Q_PROPERTY(int presetIndex READ presetIndex NOTIFY changed)
    Q_PROPERTY(QString issuedText READ issuedText NOTIFY changed)
    Q_PROPERTY(QString dueText READ dueText NOTIFY changed)
    Q_PROPERTY(int termDays READ termDays NOTIFY changed)
    // The payment terms offered as chips ("Due in 14 days"; optionId is the days) and the place of
    // the one the due date matches, or -1.
    Q_PROPERTY(OptionsModel *terms READ terms CONSTANT)
    Q_PROPERTY(int termIndex READ termIndex NOTIFY changed)
    // The period and the two dates as [year, month, day, ...] for the pickers (months 1..12):
    // the first and the last day of the period, the issue date, the due date.
    Q_PROPERTY(Day periodFirst READ periodFirst NOTIFY changed)
    Q_PROPERTY(Day periodLast READ periodLast NOTIFY changed)
    Q_PROPERTY(Day issuedDay READ issuedDay NOTIFY changed)
    Q_PROPERTY(Day dueDay READ dueDay NOTIFY changed)

public:
    using EditorPart::EditorPart;
    QString rangeText() const;
    QString periodText() const;
    int presetIndex() const;
    QString issuedText() const;
    QString dueText() const;
    int termDays() const;
    OptionsModel *terms() const;
    int termIndex() const;
    Day periodFirst() const;
    Day periodLast() const;
    Day issuedDay() const;
    Day dueDay() const;
};

// Who sends the invoice (printed at the head and foot of the sheet) and who it goes to.
class EditorParties : public EditorPart
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the invoice editor")
    Q_PROPERTY(OptionsModel *clients READ clients CONSTANT)
    Q_PROPERTY(int clientIndex READ clientIndex NOTIFY changed)
    Q_PROPERTY(qint64 chosenClientId READ chosenClientId NOTIFY changed)
    Q_PROPERTY(QString businessName READ businessName NOTIFY changed)
    Q_PROPERTY(QString businessAddress READ businessAddress NOTIFY changed)
    Q_PROPERTY(QString businessTax READ businessTax NOTIFY changed)
    // The bank lines (label, value), for the footer.
    Q_PROPERTY(BankLinesModel *bankLines READ bankLines CONSTANT)
    // The chosen client's address and tax lines, under BILL TO.
    Q_PROPERTY(QString clientAddress READ clientAddress NOTIFY changed)
    Q_PROPERTY(QStringList clientTaxLines READ clientTaxLines NOTIFY changed)

public:
    using EditorPart::EditorPart;
    OptionsModel *clients() const;
    int clientIndex() const;
    qint64 chosenClientId() const;
    QString businessName() const;
    QString businessAddress() const;
    QString businessTax() const;
    BankLinesModel *bankLines() const;
    QString clientAddress() const;
    QStringList clientTaxLines() const;
};

// The sums under the lines and why no tax is charged.
class EditorTotals : public EditorPart
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the invoice editor")
    Q_PROPERTY(QString subtotalText READ subtotalText NOTIFY changed)
    Q_PROPERTY(QString taxAmountText READ taxAmountText NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    // Why no tax is charged, printed under the totals ("Reverse charge"); "" when none is needed.
    Q_PROPERTY(QString taxNote READ taxNote NOTIFY changed)

public:
    using EditorPart::EditorPart;
    QString subtotalText() const;
    QString taxAmountText() const;
    QString totalText() const;
    QString taxNote() const;
};

// "Ready to send": each row done, needed or optional, with its fix; and what the e-invoice data
// still lacks when the PDF would carry it (never blocking: without it the PDF is made plain).
class EditorReadinessPart : public EditorPart
{
    Q_OBJECT
    QML_NAMED_ELEMENT(EditorReadinessState)
    QML_UNCREATABLE("part of the invoice editor")
    Q_PROPERTY(InvoiceChecksModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool eInvoiceWanted READ eInvoiceWanted NOTIFY changed)
    Q_PROPERTY(QString eInvoiceText READ eInvoiceText NOTIFY changed)
    Q_PROPERTY(InvoiceChecksModel *eInvoiceRows READ eInvoiceRows CONSTANT)

public:
    using EditorPart::EditorPart;
    InvoiceChecksModel *rows() const;
    bool eInvoiceWanted() const;
    QString eInvoiceText() const;
    InvoiceChecksModel *eInvoiceRows() const;
};
