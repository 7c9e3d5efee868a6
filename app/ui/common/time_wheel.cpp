/*
 * Builds zero-padded decimal labels: 7 becomes "07", 12 stays "12".
 */
#include "ui/common/time_wheel.h"

QStringList TimeWheel::labels(int count)
{
    QStringList out;
    out.reserve(count);
    for (int n = 0; n < count; ++n)
        out << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    return out;
}
