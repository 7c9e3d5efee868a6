/*
 * Serves the list of restartable tasks to a Qt view by role; m_rows is the whole state and only
 * update() writes it.
 */
#include "ui/track/recent_tasks.h"

int RecentTasksModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RecentTasksModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &r = m_rows.at(index.row());
    switch (role) {
    case TitleRole: return r.title;
    case SubtitleRole: return r.subtitle;
    case TooltipRole: return r.tooltip;
    case ProjectIdRole: return r.projectId;
    case TaskRole: return r.task;
    default: return {};
    }
}

QHash<int, QByteArray> RecentTasksModel::roleNames() const
{
    return {{TitleRole, "title"}, {SubtitleRole, "subtitle"}, {TooltipRole, "tooltip"}, {ProjectIdRole, "projectId"}, {TaskRole, "task"}};
}

void RecentTasksModel::update(const QList<Row> &rows)
{
    // The key uses the stored text, not the title's placeholder, and the same text under two
    // projects makes two rows.
    syncByKey(m_rows, rows, [](const Row &r) { return std::pair(r.projectId, r.task); });
}
