/*
 * Reads time from one process-wide override, or from the system clock while none is set, when
 * advancing does nothing.
 */
#include "core/clock.h"

namespace {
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
}
