/*
 * Serves the day summaries to QML as a flat list, one role per field, filled by WeekModel::load()
 * through update().
 */
#include "ui/track/week_days.h"

int WeekDaysModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant WeekDaysModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &r = m_rows.at(index.row());
    switch (role) {
    case HeaderRole: return r.header;
    case CompactHeaderRole: return r.compactHeader;
    case LetterRole: return r.letter;
    case TodayRole: return r.today;
    case MinutesRole: return r.minutes;
    case TotalTextRole: return r.totalText;
    case BarHeightRole: return r.barHeight;
    case BarRoleRole: return r.barRole;
    default: return {};
    }
}

QHash<int, QByteArray> WeekDaysModel::roleNames() const
{
    // QML delegates bind to these names, so renaming one breaks them without a compile error.
    return {{HeaderRole, "header"},       {CompactHeaderRole, "compactHeader"}, {LetterRole, "letter"},
            {TodayRole, "today"},         {MinutesRole, "minutes"},             {TotalTextRole, "totalText"},
            {BarHeightRole, "barHeight"}, {BarRoleRole, "barRole"}};
}

void WeekDaysModel::update(const QList<Row> &rows)
{
    // Matched by position, since the place in the list is the weekday.
    syncByPlace(m_rows, rows);
}
