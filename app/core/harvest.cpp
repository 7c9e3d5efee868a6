#include "core/harvest.h"

// Placeholder so callers link; the reader lands next.

qint64 HarvestParse::minutes() const
{
    qint64 sum = 0;
    for (const HarvestRow &row : rows)
        sum += row.minutes;
    return sum;
}

QSet<QString> HarvestParse::clients() const
{
    QSet<QString> names;
    for (const HarvestRow &row : rows)
        names.insert(row.client);
    return names;
}

QSet<QString> HarvestParse::projects() const
{
    QSet<QString> pairs;
    for (const HarvestRow &row : rows)
        pairs.insert(row.client + QChar(u'\0') + row.project);
    return pairs;
}

HarvestParse parseHarvestCsv(const QString &, const QString &)
{
    HarvestParse result;
    result.missing = {QStringLiteral("date"), QStringLiteral("client"), QStringLiteral("project"),
                      QStringLiteral("hours")};
    return result;
}
