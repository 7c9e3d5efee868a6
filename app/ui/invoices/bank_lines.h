#pragma once

#include "ui/common/rows_model.h"

// The bank details of an invoice's footer: a label (may be empty) over its value, in order.
class BankLinesModel : public RowsModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by InvoiceEditorModel")

public:
    struct Row {
        QString label;
        QString value;
        bool operator==(const Row &) const = default;
    };
    enum Role { LabelRole = Qt::UserRole + 1, ValueRole };

    using RowsModel::RowsModel;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Row> &rows() const { return m_rows; }
    void update(const QList<Row> &rows);

private:
    QList<Row> m_rows;
};
