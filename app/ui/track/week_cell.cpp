#include "ui/track/week_cell.h"

#include "core/units.h"

void WeekCell::setWeek(WeekModel *week)
{
    if (m_week == week)
        return;
    m_week = week;
    if (week)
        week->addCell(this);
    emit inputsChanged();
}

void WeekCell::setProjectId(qint64 id)
{
    if (m_projectId == id)
        return;
    m_projectId = id;
    emit inputsChanged();
}

void WeekCell::setDayIndex(int index)
{
    if (m_dayIndex == index)
        return;
    m_dayIndex = index;
    emit inputsChanged();
}

void WeekCell::setMinutes(int minutes)
{
    const bool first = m_text.isNull();
    if (m_minutes == minutes && !first)
        return;
    m_minutes = minutes;
    if (!m_focused) {
        m_text = fmtHm(minutes, true);
        m_typed = false;
    }
    if (m_text.isNull())
        m_text = QLatin1String("");
    emit inputsChanged();
    emit changed();
}

void WeekCell::setToday(bool today)
{
    if (m_today == today)
        return;
    m_today = today;
    emit inputsChanged();
    emit changed();
}

void WeekCell::setFocused(bool focused)
{
    if (m_focused == focused)
        return;
    m_focused = focused;
    emit changed();
    if (!focused)
        commit();
}

void WeekCell::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    m_typed = true;
    emit changed();
}

QString WeekCell::borderRole() const
{
    if (m_focused)
        return QStringLiteral("ink");
    if (m_error)
        return QStringLiteral("error");
    return m_today ? QStringLiteral("accent") : QStringLiteral("line");
}

void WeekCell::revert()
{
    m_typed = false;
    m_error = false;
    m_text = fmtHm(m_minutes, true);
    emit changed();
}

void WeekCell::commit()
{
    // Text already committed (Enter, then leaving the cell) is not written again: an undo made
    // in between would otherwise be silently reversed. The cell shows the stored value instead.
    if (!m_typed) {
        m_error = false;
        m_text = fmtHm(m_minutes, true);
        emit changed();
        return;
    }
    const std::optional<int> minutes = parseDuration(m_text);
    if (!minutes || *minutes > 1440) {
        m_error = true;
        emit changed();
        return;
    }
    m_error = false;
    m_typed = false;
    if (*minutes == m_minutes) {
        m_text = fmtHm(*minutes, true);
        emit changed();
        return;
    }
    emit changed();
    if (m_week)
        m_week->commitCell(m_projectId, m_dayIndex, *minutes);
}
