#pragma once

#include "ui/common/rows_model.h"

// The invoices on a client's page with their payment state.
class ClientInvoicesModel : public RowsModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by ClientScreenModel")

public:
    struct Row {
        qint64 invoiceId = 0;
        QString number;  // "INV-0001"
        QString total;   // "£100.00"
        QString word;    // the state: "PAID", "DUE", "OVERDUE"
        QString tone;    // palette role of the word
        QString detail;  // "14 days late", "Dec 31, 2025"
        bool operator==(const Row &) const = default;
    };
    enum Role { InvoiceIdRole = Qt::UserRole + 1, NumberRole, TotalRole, WordRole, ToneRole, DetailRole };

    using RowsModel::RowsModel;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Row> &rows() const { return m_rows; }
    // Brings the list to `rows`; an invoice that stays keeps its row.
    void update(const QList<Row> &rows);

private:
    QList<Row> m_rows;
};
