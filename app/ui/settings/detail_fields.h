#pragma once

#include "ui/common/rows_model.h"

// The text fields of a settings section of the invoice details, one per settings key; which ones
// depend on the business's country. A field whose key stays keeps its row, and so its typed text.
class DetailFieldsModel : public RowsModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by InvoiceDetailsModel")

public:
    struct Row {
        QString key;    // the settings key
        QString label;
        int lines = 1;  // more than one: a text area
        QString hint;   // placeholder while the field has the focus
        bool operator==(const Row &) const = default;
    };
    enum Role { KeyRole = Qt::UserRole + 1, LabelRole, LinesRole, HintRole };

    using RowsModel::RowsModel;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Row> &rows() const { return m_rows; }
    void update(const QList<Row> &rows);

private:
    QList<Row> m_rows;
};
