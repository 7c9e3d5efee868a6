#pragma once

#include "ui/common/rows_model.h"

// Things to pick by id, in the order to offer them: the projects of a project picker, the
// clients of the invoice editor. A drop-down shows `label` and hands back `optionId`.
class OptionsModel : public RowsModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a view-model")

public:
    struct Row {
        qint64 id = 0;
        QString label;
        bool operator==(const Row &) const = default;
    };
    // ("id" cannot be a role: a delegate could not declare it as a required property.)
    enum Role { IdRole = Qt::UserRole + 1, LabelRole };

    using RowsModel::RowsModel;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Row> &rows() const { return m_rows; }
    QList<qint64> ids() const;
    // The place of `id` in the list, or -1 when it is not offered.
    Q_INVOKABLE int indexOf(qint64 id) const;
    // Brings the list to `rows`; an option that stays keeps its row.
    void update(const QList<Row> &rows);

private:
    QList<Row> m_rows;
};
