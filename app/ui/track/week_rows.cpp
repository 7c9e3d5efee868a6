/*
 * Serves the project rows to QML, with each row's seven days packed into list-valued roles.
 * update() merges a fresh load into the current rows, while clear() resets the model for another
 * week.
 */
#include "ui/track/week_rows.h"

int WeekRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant WeekRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &r = m_rows.at(index.row());
    switch (role) {
    case ProjectIdRole: return r.projectId;
    case LabelRole: return r.label;
    case RateTextRole: return r.rateText;
    case MinutesRole: return r.minutes;
    case TotalTextRole: return r.totalText;
    case CellLabelsRole: return r.cellLabels;
    case LockedRole: return r.locked;
    default: return {};
    }
}

QHash<int, QByteArray> WeekRowsModel::roleNames() const
{
    return {{ProjectIdRole, "projectId"}, {LabelRole, "label"},         {RateTextRole, "rateText"},
            {MinutesRole, "minutes"},     {TotalTextRole, "totalText"}, {CellLabelsRole, "cellLabels"},
            {LockedRole, "lockedMinutes"}};
}

void WeekRowsModel::update(const QList<Row> &rows)
{
    // The project id is the key, so it must be unique within `rows`.
    syncByKey(m_rows, rows, [](const Row &r) { return r.projectId; });
}

void WeekRowsModel::clear()
{
    if (m_rows.isEmpty())
        return;
    // A full reset makes views discard their delegates, so no cell carries its text into another
    // week.
    beginResetModel();
    m_rows.clear();
    endResetModel();
    emit countChanged();
}
