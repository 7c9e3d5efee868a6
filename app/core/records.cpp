#include "core/records.h"
#include "core/country.h"

QStringList Client::taxLines() const
{
    return filledLines(countryOf(country).taxLabels, taxInfo);
}
