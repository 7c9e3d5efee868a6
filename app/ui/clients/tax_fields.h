#pragma once

#include "ui/common/rows_model.h"

// The tax fields of the client dialog: one per tax label of the chosen country, each with what
// was last typed or stored under that label. A label that stays across a change keeps its field.
class TaxFieldsModel : public RowsModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by ClientDialogModel")

public:
    struct Row {
        QString key;      // the tax label, "VAT number"
        QString caption;  // what the field shows, "VAT number (optional)"
        QString value;
        bool operator==(const Row &) const = default;
    };
    enum Role { KeyRole = Qt::UserRole + 1, CaptionRole, ValueRole };

    using RowsModel::RowsModel;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Row> &rows() const { return m_rows; }
    void update(const QList<Row> &rows);

private:
    QList<Row> m_rows;
};
