#include "store/unbilled.h"

#include "core/client_rules.h"
#include "core/units.h"

#include <algorithm>

QDateTime UnbilledSummary::from() const
{
    return since ? dayOf(*since) : QDateTime();
}

QDateTime UnbilledSummary::to(const QDateTime &now) const
{
    return tomorrow(now);
}

namespace {

// Each project's amount is rounded by itself; a client's `since` is its projects' earliest entry,
// turned into a local date-time once per client rather than once per row.
QHash<qint64, UnbilledSummary> summarize(const QList<UnbilledTotal> &totals)
{
    QHash<qint64, UnbilledSummary> out;
    QHash<qint64, qint64> firstMs;
    for (const UnbilledTotal &t : totals) {
        const auto first = firstMs.find(t.clientId);
        if (first == firstMs.end())
            firstMs.insert(t.clientId, t.firstMs);
        else
            *first = std::min(*first, t.firstMs);
        UnbilledSummary &s = out[t.clientId];
        if (t.minutes <= 0)
            continue;  // only time after tomorrow: it sets `since` but adds nothing
        s.amount += amountFor(t.minutes, t.rateMinor);
        s.minutes += t.minutes;
        s.byProject.insert(t.projectId, {t.minutes, t.rateMinor});
    }
    for (auto it = firstMs.cbegin(); it != firstMs.cend(); ++it)
        out[it.key()].since = fromMs(it.value());
    return out;
}

}  // namespace

UnbilledSummary unbilledFor(const Repo &repo, const Client &client, const QDateTime &now)
{
    return summarize(repo.unbilledTotals(tomorrow(now), client.id)).value(client.id);
}

QHash<qint64, UnbilledSummary> unbilledByClient(const Repo &repo, const QDateTime &now)
{
    return summarize(repo.unbilledTotals(tomorrow(now)));
}
