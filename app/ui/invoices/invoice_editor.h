#pragma once

#include "core/business.h"
#include "core/einvoice.h"
#include "core/einvoice_format.h"
#include "core/invoice_math.h"
#include "ui/common/options_model.h"
#include "ui/common/view_model.h"
#include "ui/invoices/bank_lines.h"
#include "ui/invoices/invoice_checks.h"
#include "ui/invoices/invoice_editor_parts.h"
#include "ui/invoices/invoice_lines.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The invoice editor: a new invoice from a period of unbilled time, or a stored one to change.
// Every value is edited in place; totals, highlights and readiness follow every keystroke.
class InvoiceEditorModel : public ViewModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // What the editor opens with, set by the page before it completes (all optional): the client
    // and the period (ms since the epoch; -1 for the defaults), or the stored invoice to edit.
    Q_PROPERTY(qint64 clientId MEMBER m_clientIdArg)
    Q_PROPERTY(qint64 fromMs MEMBER m_fromArg)
    Q_PROPERTY(qint64 toMs MEMBER m_toArg)
    Q_PROPERTY(qint64 invoiceId MEMBER m_invoiceIdArg)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool editing READ editing NOTIFY changed)
    Q_PROPERTY(QString saveLabel READ saveLabel NOTIFY changed)
    Q_PROPERTY(bool hasClient READ hasClient NOTIFY changed)
    Q_PROPERTY(QString currency READ currency NOTIFY changed)
    Q_PROPERTY(QString number READ number WRITE setNumber NOTIFY changed)
    Q_PROPERTY(QString taxText READ taxText WRITE setTaxText NOTIFY changed)
    Q_PROPERTY(QString payLink READ payLink WRITE setPayLink NOTIFY changed)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY changed)
    // "Your reference" (the buyer reference, BT-10): pre-filled from the client's default when a
    // client is chosen for a new invoice; printed on the PDF when not empty.
    Q_PROPERTY(QString yourReference READ yourReference WRITE setYourReference NOTIFY changed)
    Q_PROPERTY(bool payLinkFilled READ payLinkFilled NOTIFY changed)
    Q_PROPERTY(bool numberValid READ numberValid NOTIFY changed)
    Q_PROPERTY(QString numberProblem READ numberProblem NOTIFY changed)
    Q_PROPERTY(bool taxValid READ taxValid NOTIFY changed)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(QString noLinesText READ noLinesText NOTIFY changed)
    Q_PROPERTY(InvoiceLinesModel *lines READ lines CONSTANT)
    // The page's regions: the dates and terms, the parties, the totals, the readiness card.
    Q_PROPERTY(EditorDates *dates READ dates CONSTANT)
    Q_PROPERTY(EditorParties *parties READ parties CONSTANT)
    Q_PROPERTY(EditorTotals *totalsPart READ totalsPart CONSTANT)
    Q_PROPERTY(EditorReadinessPart *readinessPart READ readinessPart CONSTANT)

public:
    explicit InvoiceEditorModel(QObject *parent = nullptr);
    // Opens at once (tests and C++ callers). For a new invoice `from`/`to` default to the period
    // proposed for today: last month during a month's first seven days, else this month so far.
    InvoiceEditorModel(AppState *state, std::optional<Client> client, std::optional<QDateTime> from,
                       std::optional<QDateTime> to, std::optional<Invoice> invoice, QObject *parent = nullptr);

    void classBegin() override { m_complete = false; }
    void componentComplete() override;

    // The editor reads the store when it opens and after a readiness fix (refreshClient).
    void load() override;

    QString title() const;
    bool editing() const { return m_invoice.has_value(); }
    QString saveLabel() const { return editing() ? QStringLiteral("Save") : QStringLiteral("Create invoice"); }
    bool hasClient() const { return m_client.has_value(); }
    OptionsModel *clients() const { return m_clientOptions; }
    int clientIndex() const;
    QString currency() const;
    QString rangeText() const;
    QString periodText() const;
    int presetIndex() const;
    QString issuedText() const;
    QString dueText() const;
    int termDays() const;
    OptionsModel *terms() const { return m_terms; }
    int termIndex() const { return m_terms->indexOf(termDays()); }
    QString number() const { return m_number; }
    void setNumber(const QString &s);
    QString taxText() const { return m_tax; }
    void setTaxText(const QString &s);
    QString yourReference() const { return m_reference; }
    void setYourReference(const QString &s);
    QString payLink() const { return m_payLink; }
    void setPayLink(const QString &s);
    QString notes() const { return m_notes; }
    void setNotes(const QString &s);
    bool payLinkFilled() const { return !m_payLink.trimmed().isEmpty(); }
    // Not blank, and no other invoice has it.
    bool numberValid() const { return !m_number.trimmed().isEmpty() && !m_numberUsed; }
    QString numberProblem() const { return m_numberUsed ? QStringLiteral("That number is already used.") : QString(); }
    bool taxValid() const { return parsePercent(m_tax).has_value(); }
    // Recomputed once per change, not per figure shown.
    const InvoiceTotals &totals() const { return m_totals; }
    QString subtotalText() const;
    QString taxAmountText() const;
    QString totalText() const;
    bool ready() const;
    QString noLinesText() const;
    InvoiceLinesModel *lines() const { return m_lines; }
    EditorDates *dates() const { return m_dates; }
    EditorParties *parties() const { return m_parties; }
    EditorTotals *totalsPart() const { return m_totalsPart; }
    EditorReadinessPart *readinessPart() const { return m_readinessPart; }
    QVariantList periodDays() const;
    QVariantList issuedDay() const;
    QVariantList dueDay() const;
    QString businessName() const { return m_seller.name; }
    QString businessAddress() const { return m_seller.address; }
    QString businessTax() const { return m_seller.taxText(); }
    BankLinesModel *bankLines() const { return m_bankLines; }
    QString clientAddress() const { return m_client ? m_client->address : QString(); }
    QStringList clientTaxLines() const { return m_client ? m_client->taxLines() : QStringList(); }
    qint64 chosenClientId() const { return m_client ? m_client->id : -1; }
    InvoiceChecksModel *readiness() const { return m_readiness; }
    bool eInvoiceWanted() const { return m_eInvoiceWanted && m_client.has_value(); }
    EInvoiceFormat format() const { return m_format; }
    QString eInvoiceText() const;
    InvoiceChecksModel *eInvoiceRows() const { return m_eInvoiceRows; }
    QString taxNote() const { return m_taxNote; }

    const QDateTime &from() const { return m_from; }
    const QDateTime &to() const { return m_to; }
    const QDateTime &issued() const { return m_issued; }
    const QDateTime &due() const { return m_due; }
    const std::optional<Client> &client() const { return m_client; }

    // Chooses a client (even the one already chosen): its pay link and its unbilled lines.
    Q_INVOKABLE void pickClient(int index);
    // A confirmed range of days, the last one included.
    Q_INVOKABLE void pickRange(const QDate &first, const QDate &last);
    // 0: last month; 1: this month up to today.
    Q_INVOKABLE void pickPreset(int preset);
    Q_INVOKABLE void pickIssued(const QDate &date);
    Q_INVOKABLE void pickDue(const QDate &date);
    // The same from the pickers' numbers (months 1..12): [y, m, d, y, m, d] for the range.
    Q_INVOKABLE void pickRangeDays(const QVariantList &ends);
    Q_INVOKABLE void pickIssuedDay(int year, int month, int day);
    Q_INVOKABLE void pickDueDay(int year, int month, int day);
    Q_INVOKABLE void setTerm(int days);
    Q_INVOKABLE void setLineText(int row, InvoiceLinesModel::Field field, const QString &text);
    Q_INVOKABLE void addLine();
    Q_INVOKABLE void removeLine(int row);
    // Writes the invoice; the new invoice's id (or the edited one's), or 0 when not ready or
    // the store refused (everything typed stays).
    Q_INVOKABLE qint64 save();

    // The invoice as the preview draws it: the current values, nothing stored.
    Invoice previewInvoice() const;
    QList<InvoiceLine> validLines() const;

signals:
    void changed();

private:
    void open();
    void loadLines();
    void readBusiness();
    void setClients(const QList<Client> &clients);
    // Recomputes what follows every change (totals, readiness) and tells the view.
    void touched();
    void updateReadiness();

    bool m_opened = false;
    bool m_complete = true;  // false between classBegin and componentComplete (QML)
    qint64 m_clientIdArg = -1, m_fromArg = -1, m_toArg = -1, m_invoiceIdArg = -1;
    std::optional<Client> m_clientArg;
    std::optional<Invoice> m_invoice;
    std::optional<Client> m_client;
    QList<Client> m_clients;
    OptionsModel *m_clientOptions = new OptionsModel(this);
    OptionsModel *m_terms = new OptionsModel(this);
    EditorDates *m_dates = new EditorDates(this);
    EditorParties *m_parties = new EditorParties(this);
    EditorTotals *m_totalsPart = new EditorTotals(this);
    EditorReadinessPart *m_readinessPart = new EditorReadinessPart(this);
    QDateTime m_from, m_to, m_issued, m_due;
    QString m_number, m_tax, m_payLink, m_notes;
    InvoiceLinesModel *m_lines = new InvoiceLinesModel(this);
    InvoiceTotals m_totals;
    BankLinesModel *m_bankLines = new BankLinesModel(this);
    SellerIdentity m_seller;
    bool m_eInvoiceWanted = false;
    EInvoiceFormat m_format = EInvoiceFormat::None;  // the chosen client's
    bool m_facturXDefault = false;                   // the setting, for clients without a format
    QString m_reference;
    InvoiceChecksModel *m_readiness = new InvoiceChecksModel(this);
    InvoiceChecksModel *m_eInvoiceRows = new InvoiceChecksModel(this);
    QString m_taxNote;
    bool m_unprintable = false;
    bool m_numberUsed = false;   // another invoice has the number typed  // some printed text has a character the PDF cannot draw
};
