#include "core/country.h"

const Country &countryOf(const QString &)
{
    static const Country other{QStringLiteral("XX"), QStringLiteral("Other"), {QStringLiteral("Tax ID")},
                               {QStringLiteral("Account holder"), QStringLiteral("Bank"),
                                QStringLiteral("Account number"), QStringLiteral("SWIFT / BIC")}};
    return other;
}

QStringList filledLines(const QStringList &labels, const QMap<QString, QString> &values)
{
    QStringList lines;
    for (const QString &label : labels) {
        const QString value = values.value(label).trimmed();
        if (!value.isEmpty())
            lines << label + QStringLiteral(": ") + value;
    }
    return lines;
}
