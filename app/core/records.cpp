/*
 * Derives a client's tax lines and an invoice's overdue state from record fields.
 */
#include "core/records.h"
#include "core/country.h"
#include "core/units.h"

QStringList Client::taxLines() const
{
    return filledLines(countryOf(country).taxLabels, taxInfo);
}

bool Invoice::overdueAt(const QDateTime &now) const
{
    if (paid)
        return false;
    // Compares the start of today's local day, so an invoice due at any hour today is not yet
    // overdue.
    return dayOf(now) > due;
}
