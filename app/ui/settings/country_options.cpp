/*
 * Turns each known country into an option row of name and code.
 */
#include "ui/settings/country_options.h"

#include "core/country.h"

QList<OptionsModel::Row> countryOptions()
{
    QList<OptionsModel::Row> out;
    for (const Country &c : ::countries())
        out.append({0, c.name, c.code});
    return out;
}
