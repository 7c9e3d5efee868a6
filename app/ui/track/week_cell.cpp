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

void WeekCell::setLockedMinutes(int minutes)
{
    if (m_locked == minutes)
        return;
    m_locked = minutes;
    emit inputsChanged();
}

QString WeekCell::lockedNote() const
{
    return m_locked > 0 ? fmtHm(m_locked) + QStringLiteral(" of it is invoiced or still running") : QString();
}

QString WeekCell::unreadableReason()
{
    return QStringLiteral("Enter hours like 1:30 or 1.5, up to 24:00.");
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
    m_reason.clear();
    m_text = fmtHm(m_minutes, true);
    emit changed();
}

void WeekCell::commit()
{
    // Text already committed (Enter, then leaving the cell) is not written again: an undo made
    // in between would otherwise be silently reversed. The cell shows the stored value instead.
    // A refused value (already told) is dropped here too: the cell shows what is stored.
    if (!m_typed) {
        revert();
        return;
    }
    const std::optional<int> minutes = parseDuration(m_text);
    if (!minutes || *minutes > 1440) {
        // The typed text stays, marked, so the user can correct it.
        m_error = true;
        m_reason = unreadableReason();
        emit changed();
        return;
    }
    m_error = false;
    m_reason.clear();
    m_typed = false;
    if (*minutes == m_minutes) {
        m_text = fmtHm(*minutes, true);
        emit changed();
        return;
    }
    emit changed();
    if (!m_week)
        return;
    const QString refused = m_week->commitCell(m_projectId, m_dayIndex, *minutes);
    if (refused.isEmpty())
        return;
    // Below the locked time: while the cell keeps the focus the typed value stays beside its
    // reason; once the focus leaves, the stored value is shown again, so the cell never disagrees
    // with the row total.
    if (m_focused) {
        m_error = true;
        m_reason = refused;
        emit changed();
    } else {
        revert();
    }
}
