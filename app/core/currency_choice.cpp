/*
 * Keeps the fixed currency list and builds the choices of a form from a copy of it.
 */
#include "core/currency_choice.h"

const QStringList &offeredCurrencies()
{
    static const QStringList list{QStringLiteral("GBP"), QStringLiteral("USD"), QStringLiteral("EUR"),
                                  QStringLiteral("INR"), QStringLiteral("AUD"), QStringLiteral("CAD"),
                                  QStringLiteral("NZD"), QStringLiteral("SGD"), QStringLiteral("ZAR"),
                                  QStringLiteral("AED"), QStringLiteral("CHF"), QStringLiteral("SEK"),
                                  QStringLiteral("JPY")};
    return list;
}

QStringList currencyChoices(const QString &current)
{
    QStringList out = offeredCurrencies();
    // "NOK" is not among the thirteen and is added as the fourteenth; "EUR" or an empty `current`
    // adds nothing.
    if (!current.isEmpty() && !out.contains(current))
        out << current;
    return out;
}
