/*
 * Turns the seller record's tax and bank fields into lines ready for print, leaving out free-form
 * text that is empty.
 */
#include "core/business.h"

QStringList SellerIdentity::taxLines() const
{
    QStringList lines = filledLines(country.taxLabels, tax);
    if (!freeTax.isEmpty())
        lines << freeTax;
    return lines;
}

QString SellerIdentity::taxText() const
{
    return taxLines().join(u'\n');
}

QList<QPair<QString, QString>> SellerIdentity::bankLines() const
{
    QList<QPair<QString, QString>> lines;
    // Walks the country's labels, not the map: QMap iterates in key order, and a value under
    // another label is skipped.
    for (const QString &label : country.bankLabels) {
        const QString value = bank.value(label);
        if (!value.isEmpty())
            lines.append({label, value});
    }
    if (!freeBank.isEmpty())
        lines.append({QString(), freeBank});
    return lines;
}
