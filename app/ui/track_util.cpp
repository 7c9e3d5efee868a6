#include "ui/track_util.h"

namespace track {

QVariantList projectOptions(const QList<Project> &projects)
{
    QVariantList out;
    out.reserve(projects.size());
    for (const Project &p : projects)
        out.append(QVariantMap{{QStringLiteral("id"), double(p.id)}, {QStringLiteral("label"), p.label()}});
    return out;
}

QList<Project> pickable(const QList<Project> &projects, std::optional<qint64> keep)
{
    QList<Project> out;
    out.reserve(projects.size());
    for (const Project &p : projects)
        if (p.active() || (keep && p.id == *keep))
            out.append(p);
    return out;
}

QVariantMap entryToMap(const Entry &entry)
{
    QVariantMap m;
    m.insert(QStringLiteral("id"), double(entry.id));
    m.insert(QStringLiteral("projectId"), double(entry.projectId));
    m.insert(QStringLiteral("task"), entry.task);
    m.insert(QStringLiteral("startMs"), double(entry.start.toMSecsSinceEpoch()));
    m.insert(QStringLiteral("minutes"), entry.minutes ? QVariant(*entry.minutes) : QVariant());
    m.insert(QStringLiteral("invoiceId"), entry.invoiceId ? QVariant(double(*entry.invoiceId)) : QVariant());
    m.insert(QStringLiteral("billedElsewhere"), entry.billedElsewhere);
    return m;
}

Entry entryFromMap(const QVariantMap &map)
{
    Entry e;
    e.id = qint64(map.value(QStringLiteral("id")).toDouble());
    e.projectId = qint64(map.value(QStringLiteral("projectId")).toDouble());
    e.task = map.value(QStringLiteral("task")).toString();
    e.start = QDateTime::fromMSecsSinceEpoch(qint64(map.value(QStringLiteral("startMs")).toDouble()));
    const QVariant minutes = map.value(QStringLiteral("minutes"));
    if (minutes.isValid() && !minutes.isNull())
        e.minutes = minutes.toInt();
    const QVariant invoice = map.value(QStringLiteral("invoiceId"));
    if (invoice.isValid() && !invoice.isNull())
        e.invoiceId = qint64(invoice.toDouble());
    e.billedElsewhere = map.value(QStringLiteral("billedElsewhere")).toBool();
    return e;
}

}  // namespace track
