#pragma once

#include "ui/common/rows_model.h"

#include <QStringList>

struct Client;
struct SellerIdentity;
struct UnprintableText;

// The rows of the editor's readiness card: what the invoice has and what it lacks, each with the
// place where the user adds it. The e-invoice gaps under the card are rows of the same kind.
class InvoiceChecksModel : public RowsModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by InvoiceEditorModel")

public:
    struct Row {
        QString text;
        QString mark;  // "done", "needed" or "optional"; empty for an e-invoice gap
        QString fix;   // "business", "bank", "tax", "client", or empty when there is nothing to open
        bool operator==(const Row &) const = default;
    };
    enum Role { TextRole = Qt::UserRole + 1, MarkRole, FixRole };

    using RowsModel::RowsModel;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Row> &rows() const { return m_rows; }
    void update(const QList<Row> &rows);

private:
    QList<Row> m_rows;
};

// The readiness card for an invoice from `business` to `client`.
QList<InvoiceChecksModel::Row> readinessChecks(const SellerIdentity &seller, const Client &client, bool payLinkFilled);

// A row per printed text with characters the PDF cannot draw ("🛸 in line 2 can't be printed"),
// with the place where the text is changed.
QList<InvoiceChecksModel::Row> unprintableChecks(const QList<UnprintableText> &texts);

// What an e-invoice still lacks (as eInvoiceLacks words it), as rows with their fixes.
QList<InvoiceChecksModel::Row> eInvoiceChecks(const QStringList &lacks);
