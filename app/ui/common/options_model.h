#pragma once

#include "ui/common/rows_model.h"

// Things to pick, in the order to offer them: by id (the projects of a project picker, the clients
// of the invoice editor, the payment terms in days) or by code (countries, currencies, e-invoice
// formats and address schemes). Every drop-down and chip row of the program takes one: it shows
// `label`, and the view-model is given the picked row's place, or its `optionId` / `optionCode`.
class OptionsModel : public RowsModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a view-model")

public:
    struct Row {
        qint64 id = 0;
        QString label;
        QString code;  // for options picked by code; "" otherwise
        bool operator==(const Row &) const = default;
    };
    // ("id" cannot be a role: a delegate could not declare it as a required property.)
    enum Role { IdRole = Qt::UserRole + 1, LabelRole, CodeRole };

    using RowsModel::RowsModel;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Row> &rows() const { return m_rows; }
    QList<qint64> ids() const;
    // The place of `id` in the list, or -1 when it is not offered.
    Q_INVOKABLE int indexOf(qint64 id) const;
    // The place of the option with `code`, or -1.
    int indexOfCode(const QString &code) const;
    // The code at `row` (empty when out of range): what a drop-down's pick hands back.
    Q_INVOKABLE QString codeAt(int row) const;
    // Options by code whose label is the code itself (currency codes).
    static QList<Row> codes(const QStringList &codes);
    // Options by their place (id 0, 1, ...) whose labels are `labels`.
    static QList<Row> places(const QStringList &labels);
    // The labels in order (what a drop-down lists).
    QStringList labels() const;
    // Brings the list to `rows`; an option that stays keeps its row.
    void update(const QList<Row> &rows);

private:
    QList<Row> m_rows;
};
