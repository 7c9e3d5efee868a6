#pragma once

#include "core/records.h"
#include "ui/common/view_model.h"

#include <QAbstractListModel>
#include <QObject>
#include <QHash>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The invoice rows the Invoices screen lists under its chips. It holds the invoices as stored and
// makes a row's texts (dates, amounts, status) only when the view asks for that row, so years of
// invoices cost only the rows on screen.
class InvoiceRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by InvoicesModel")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    struct Row {
        qint64 invoiceId = 0;
        QString title;         // "2026-007 · Acme Ltd"
        QString statusWord;    // "PAID", "OVERDUE", "DUE"
        QString statusTone;    // palette role of the word
        QString statusDetail;  // "3 days late"
        QString totalText;
        bool unpaid = false;   // offers the mark-paid button
        QString markPaidTip;   // "Mark 2026-007 paid"
        bool operator==(const Row &) const = default;
    };
    enum Role {
        InvoiceIdRole = Qt::UserRole + 1, TitleRole, StatusWordRole, StatusToneRole, StatusDetailRole,
        TotalTextRole, UnpaidRole, MarkPaidTipRole
    };

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Every row with its texts (tests; the view asks row by row).
    QList<Row> rows() const;
    Row row(int i) const;
    // The invoices shown and the instant their status is told at; the view resets only when the
    // invoices or the day of `now` changed.
    void set(const QList<InvoiceSummary> &invoices, const QDateTime &now);

signals:
    void countChanged();

private:
    QList<InvoiceSummary> m_invoices;
    QDateTime m_now;
    mutable QHash<int, Row> m_made;  // rows made so far for this list
};

// The Invoices destination: every invoice newest first, the money outstanding, overdue and paid
// per currency, and a filter by payment state.
class InvoicesModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int filter READ filter WRITE setFilter NOTIFY changed)
    Q_PROPERTY(QStringList chipLabels READ chipLabels NOTIFY changed)
    Q_PROPERTY(bool hasInvoices READ hasInvoices NOTIFY changed)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)
    Q_PROPERTY(QString outstandingText READ outstandingText NOTIFY changed)
    Q_PROPERTY(QString overdueText READ overdueText NOTIFY changed)
    Q_PROPERTY(QString paidText READ paidText NOTIFY changed)
    Q_PROPERTY(InvoiceRowsModel *rows READ rows CONSTANT)

public:
    enum Filter { All, Unpaid, Overdue, Paid };
    Q_ENUM(Filter)

    explicit InvoicesModel(QObject *parent = nullptr);
    explicit InvoicesModel(AppState *state, QObject *parent = nullptr);

    void load() override;

    int filter() const { return m_filter; }
    void setFilter(int filter);
    QStringList chipLabels() const { return m_chips; }
    bool hasInvoices() const { return m_hasInvoices; }
    bool canCreate() const { return m_canCreate; }
    QString outstandingText() const { return m_outstanding; }
    QString overdueText() const { return m_overdue; }
    QString paidText() const { return m_paid; }
    InvoiceRowsModel *rows() const { return m_rows; }

signals:
    void changed();

private:
    int m_filter = All;
    QStringList m_chips;
    bool m_hasInvoices = false;
    bool m_canCreate = false;
    QString m_outstanding, m_overdue, m_paid;
    InvoiceRowsModel *m_rows;
};
