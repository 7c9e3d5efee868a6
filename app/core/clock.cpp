/*
 * Serves the system time and a monotonic timer until a time is fixed; from then on both readings
 * come from static values moved through set() and advance().
 */
#include "core/clock.h"

#include <QElapsedTimer>

namespace {
qint64 &fixedElapsed()
{
    static qint64 value = 0;
    return value;
}

std::optional<QDateTime> &fixedNow()
{
    static std::optional<QDateTime> value;
    return value;
}
}

QDateTime Clock::now()
{
    return fixedNow() ? *fixedNow() : QDateTime::currentDateTime();
}

void Clock::set(std::optional<QDateTime> at)
{
    fixedNow() = std::move(at);
}

void Clock::advance(qint64 ms)
{
    if (fixedNow())
        fixedNow() = fixedNow()->addMSecs(ms);
    fixedElapsed() += ms;
}

qint64 Clock::elapsedMs()
{
    if (fixedNow())
        return fixedElapsed();
    // Starts at the first call made without a fixed time.
    static const QElapsedTimer origin = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return origin.elapsed();
}
