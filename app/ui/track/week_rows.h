#pragma once

#include "ui/common/rows_model.h"

#include <QVariantList>

// The rows of the timesheet, kept as a list model so that a refresh updates a row in place and
// the cells being typed in keep their focus and text.
class WeekRowsModel : public RowsModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by WeekModel")

public:
    struct Row {
        qint64 projectId = 0;
        QString label;
        QString rateText;
        QVariantList minutes;     // seven ints, Monday first
        QVariantList locked;      // seven ints: the minutes of each day that are billed or running
        QString totalText;
        QVariantList cellLabels;  // for screen readers, one per day
        bool operator==(const Row &) const = default;
    };
    enum Role { ProjectIdRole = Qt::UserRole + 1, LabelRole, RateTextRole, MinutesRole, TotalTextRole, CellLabelsRole, LockedRole };

    using RowsModel::RowsModel;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Row> &rows() const { return m_rows; }
    // Brings the list to `rows`, updating rows of the same project in place.
    void update(const QList<Row> &rows);
    // Drops every row (and so every cell's typed text): the week changed.
    void clear();

private:
    QList<Row> m_rows;
};
