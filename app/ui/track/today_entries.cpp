/*
 * Serves the day's entries to a Qt view by role; the rows arrive with their texts already
 * formatted, and update() replaces them.
 */
#include "ui/track/today_entries.h"

int TodayEntriesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant TodayEntriesModel::data(const QModelIndex &index, int role) const
{
    // checkIndex also turns down a row beyond rowCount() or an index of another model, so at()
    // below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &r = m_rows.at(index.row());
    switch (role) {
    case EntryIdRole: return r.entryId;
    case StartRole: return r.start;
    case EndRole: return r.end;
    case RunningRole: return r.running;
    case TaskRole: return r.task;
    case LabelRole: return r.label;
    case InvoicedRole: return r.invoiced;
    case DurationRole: return r.duration;
    case OpenLabelRole: return r.openLabel;
    case SpokenRole: return r.spoken;
    default: return {};
    }
}

QHash<int, QByteArray> TodayEntriesModel::roleNames() const
{
    return {{EntryIdRole, "entryId"}, {StartRole, "start"}, {EndRole, "end"},           {RunningRole, "running"},
            {TaskRole, "task"},       {LabelRole, "label"}, {InvoicedRole, "invoiced"}, {DurationRole, "duration"},
            {OpenLabelRole, "openLabel"}, {SpokenRole, "spoken"}};
}

void TodayEntriesModel::update(const QList<Row> &rows)
{
    // The id outlasts edits: an entry that stops running keeps its row while its end and duration
    // change.
    syncByKey(m_rows, rows, [](const Row &r) { return r.entryId; });
}
