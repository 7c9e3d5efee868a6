#pragma once

#include "ui/common/rows_model.h"

// The seven days of the shown week, Monday first: the grid's headers and totals and the chart's
// bars. A day keeps its row when the week changes.
class WeekDaysModel : public RowsModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by WeekModel")

public:
    struct Row {
        QString header;         // "MON 11"
        QString compactHeader;  // "Mo\n11"
        QString letter;         // "M"
        bool today = false;
        int minutes = 0;
        QString totalText;      // "1:30", or "—" for none
        double barHeight = 0;   // pixels
        QString barRole;        // palette role of the bar: "line", "accent" or "ink"
        bool operator==(const Row &) const = default;
    };
    enum Role {
        HeaderRole = Qt::UserRole + 1, CompactHeaderRole, LetterRole, TodayRole, MinutesRole, TotalTextRole, BarHeightRole,
        BarRoleRole
    };

    using RowsModel::RowsModel;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Row> &rows() const { return m_rows; }
    void update(const QList<Row> &rows);

private:
    QList<Row> m_rows;
};
