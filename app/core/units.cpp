#include "core/units.h"

// Minimal bodies so the tree links; the full rules replace them.

QDateTime dayOf(const QDateTime &at)
{
    return at.date().startOfDay();
}

QDateTime weekStart(const QDateTime &at)
{
    return at.date().addDays(1 - at.date().dayOfWeek()).startOfDay();
}

QDateTime addDays(const QDateTime &at, int n)
{
    return QDateTime(at.date().addDays(n), at.time());
}

QString fmtHm(int minutes, bool blankZero)
{
    if (minutes == 0 && blankZero)
        return QString();
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}
