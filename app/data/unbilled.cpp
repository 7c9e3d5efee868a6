/*
 * Adds up a client's unbilled minutes and money, in total and by project, from the day of the
 * first unbilled entry on.
 */
#include "data/unbilled.h"

#include "core/client_rules.h"
#include "core/units.h"

QDateTime UnbilledSummary::from() const
{
    return since ? dayOf(*since) : QDateTime();
}

QDateTime UnbilledSummary::to(const QDateTime &now) const
{
    return tomorrow(now);
}

UnbilledSummary unbilledFor(const Repo &repo, const Client &client, const QDateTime &now)
{
    UnbilledSummary s;
    s.since = repo.firstUnbilled(client.id);
    // Without unbilled time the summary stays at its defaults, and from() gives a null QDateTime.
    if (!s.since)
        return s;
    for (const auto &[project, line] : repo.unbilled(client.id, s.from(), s.to(now))) {
        s.amount += amountFor(line.minutes, line.rateMinor);
        s.minutes += line.minutes;
        s.byProject.insert(project.id, {line.minutes, line.rateMinor});
    }
    return s;
}
