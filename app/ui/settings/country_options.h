#pragma once

#include "ui/common/rows_model.h"

// Countries to choose from by their code, in the order to offer them: the business's country
// (as a drop-down or chips), the EU member state of e-invoices.
class CountryOptionsModel : public RowsModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a view-model")

public:
    struct Row {
        QString code;  // empty for "Not chosen"
        QString name;
        bool operator==(const Row &) const = default;
    };
    enum Role { CodeRole = Qt::UserRole + 1, NameRole };

    using RowsModel::RowsModel;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Row> &rows() const { return m_rows; }
    // The place of `code` in the list, or -1.
    int indexOf(const QString &code) const;
    // The code at `row` (empty when out of range): what a drop-down's pick hands back.
    Q_INVOKABLE QString codeAt(int row) const;
    void update(const QList<Row> &rows);

    // Every country of the program's list, in its order.
    static QList<Row> allCountries();

private:
    QList<Row> m_rows;
};
