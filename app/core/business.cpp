#include "core/business.h"

Business Business::fromSettings(const std::function<QString(const QString &key)> &setting)
{
    Business b;
    b.country = countryOf(setting(QStringLiteral("biz_country")));
    b.name = setting(QStringLiteral("biz_name")).trimmed();
    b.address = setting(QStringLiteral("biz_address")).trimmed();

    // Only the current country's labels are read; values under another country's labels stay
    // stored and come back when the country is switched back.
    QMap<QString, QString> taxValues;
    for (const QString &label : b.country.taxLabels)
        taxValues.insert(label, setting(QStringLiteral("biz_tax:") + label).trimmed());
    QStringList lines = filledLines(b.country.taxLabels, taxValues);
    const QString freeTax = setting(QStringLiteral("biz_tax_id")).trimmed();
    if (!freeTax.isEmpty())
        lines << freeTax;
    b.taxText = lines.join(u'\n');

    for (const QString &label : b.country.bankLabels) {
        const QString value = setting(QStringLiteral("biz_bank:") + label).trimmed();
        if (!value.isEmpty())
            b.bankLines.append({label, value});
    }
    const QString freeBank = setting(QStringLiteral("biz_bank")).trimmed();
    if (!freeBank.isEmpty())
        b.bankLines.append({QString(), freeBank});
    return b;
}
