#pragma once

#include "core/invoice_math.h"
#include "ui/view_model.h"

#include <QAbstractListModel>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The editable lines of the invoice editor: three texts each as typed, with what each parses to.
class InvoiceLinesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by InvoiceEditorModel")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        DescriptionRole = Qt::UserRole + 1, TimeRole, RateRole, AmountTextRole, DescriptionValidRole,
        TimeValidRole, RateValidRole
    };
    struct Item {
        Line line;
        std::optional<InvoiceLine> parsed;
    };

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Item> &items() const { return m_items; }
    void reset(const QList<Line> &lines, const QString &currency);
    void append(const Line &line, const QString &currency);
    void remove(int row);
    // Changes one text of a row and parses that row again; the others keep their results.
    void setText(int row, int role, const QString &text, const QString &currency);

signals:
    void countChanged();

private:
    QString m_currency;
    QList<Item> m_items;
};

// The invoice editor: a new invoice from a period of unbilled time, or a stored one to change.
// Every value is edited in place; totals, highlights and readiness follow every keystroke.
class InvoiceEditorModel : public ViewModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // What the editor opens with, set by the page before it completes (all optional): the client
    // and the period (ms since the epoch; -1 for the defaults), or the stored invoice to edit.
    Q_PROPERTY(double clientId MEMBER m_clientIdArg)
    Q_PROPERTY(double fromMs MEMBER m_fromArg)
    Q_PROPERTY(double toMs MEMBER m_toArg)
    Q_PROPERTY(double invoiceId MEMBER m_invoiceIdArg)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool editing READ editing NOTIFY changed)
    Q_PROPERTY(QString saveLabel READ saveLabel NOTIFY changed)
    Q_PROPERTY(bool hasClient READ hasClient NOTIFY changed)
    Q_PROPERTY(QVariantList clients READ clients NOTIFY changed)
    Q_PROPERTY(int clientIndex READ clientIndex NOTIFY changed)
    Q_PROPERTY(QString currency READ currency NOTIFY changed)
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY changed)
    Q_PROPERTY(QString issuedText READ issuedText NOTIFY changed)
    Q_PROPERTY(QString dueText READ dueText NOTIFY changed)
    Q_PROPERTY(int termDays READ termDays NOTIFY changed)
    Q_PROPERTY(QString number READ number WRITE setNumber NOTIFY changed)
    Q_PROPERTY(QString taxText READ taxText WRITE setTaxText NOTIFY changed)
    Q_PROPERTY(QString payLink READ payLink WRITE setPayLink NOTIFY changed)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY changed)
    Q_PROPERTY(bool payLinkFilled READ payLinkFilled NOTIFY changed)
    Q_PROPERTY(bool numberValid READ numberValid NOTIFY changed)
    Q_PROPERTY(bool taxValid READ taxValid NOTIFY changed)
    Q_PROPERTY(QString subtotalText READ subtotalText NOTIFY changed)
    Q_PROPERTY(QString taxAmountText READ taxAmountText NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(QString noLinesText READ noLinesText NOTIFY changed)
    Q_PROPERTY(InvoiceLinesModel *lines READ lines CONSTANT)

public:
    explicit InvoiceEditorModel(QObject *parent = nullptr);
    // Opens at once (tests and C++ callers). For a new invoice `from`/`to` default to the first
    // day of this month and the start of tomorrow.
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
    QVariantList clients() const;
    int clientIndex() const;
    QString currency() const;
    QString rangeText() const;
    QString issuedText() const;
    QString dueText() const;
    int termDays() const;
    QString number() const { return m_number; }
    void setNumber(const QString &s);
    QString taxText() const { return m_tax; }
    void setTaxText(const QString &s);
    QString payLink() const { return m_payLink; }
    void setPayLink(const QString &s);
    QString notes() const { return m_notes; }
    void setNotes(const QString &s);
    bool payLinkFilled() const { return !m_payLink.trimmed().isEmpty(); }
    bool numberValid() const { return !m_number.trimmed().isEmpty(); }
    bool taxValid() const { return parsePercent(m_tax).has_value(); }
    InvoiceTotals totals() const;
    QString subtotalText() const;
    QString taxAmountText() const;
    QString totalText() const;
    bool ready() const;
    QString noLinesText() const;
    InvoiceLinesModel *lines() const { return m_lines; }

    const QDateTime &from() const { return m_from; }
    const QDateTime &to() const { return m_to; }
    const QDateTime &issued() const { return m_issued; }
    const QDateTime &due() const { return m_due; }
    const std::optional<Client> &client() const { return m_client; }

    // Chooses a client (even the one already chosen): its pay link and its unbilled lines.
    Q_INVOKABLE void pickClient(int index);
    // A confirmed range of days, the last one included.
    Q_INVOKABLE void pickRange(const QDate &first, const QDate &last);
    Q_INVOKABLE void pickIssued(const QDate &date);
    Q_INVOKABLE void pickDue(const QDate &date);
    Q_INVOKABLE void setTerm(int days);
    Q_INVOKABLE void setLineText(int row, const QString &field, const QString &text);
    Q_INVOKABLE void addLine();
    Q_INVOKABLE void removeLine(int row);
    // Writes the invoice; the new invoice's id (or the edited one's), or 0 when not ready or
    // the store refused (everything typed stays).
    Q_INVOKABLE double save();

    // The invoice as the preview draws it: the current values, nothing stored.
    Invoice previewInvoice() const;
    QList<InvoiceLine> validLines() const;

signals:
    void changed();

private:
    void open();
    void loadLines();

    bool m_opened = false;
    bool m_complete = true;  // false between classBegin and componentComplete (QML)
    double m_clientIdArg = -1, m_fromArg = -1, m_toArg = -1, m_invoiceIdArg = -1;
    std::optional<Client> m_clientArg;
    std::optional<Invoice> m_invoice;
    std::optional<Client> m_client;
    QList<Client> m_clients;
    QDateTime m_from, m_to, m_issued, m_due;
    QString m_number, m_tax, m_payLink, m_notes;
    InvoiceLinesModel *m_lines;
};
