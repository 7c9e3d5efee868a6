#include "ui/clients/clients.h"

#include "core/client_rules.h"
#include "core/clock.h"
#include "core/log.h"
#include "core/units.h"
#include "data/unbilled.h"

namespace {

const QStringList kRoles{QStringLiteral("clientId"), QStringLiteral("name"),        QStringLiteral("subtitle"),
                         QStringLiteral("overdue"),  QStringLiteral("hasUnbilled"), QStringLiteral("unbilled")};

}  // namespace

QVariantMap invoiceRangeFor(qint64 clientId, const QDateTime &since, const QDateTime &now)
{
    return {{QStringLiteral("clientId"), double(clientId)},
            {QStringLiteral("fromMs"), double(dayOf(since).toMSecsSinceEpoch())},
            {QStringLiteral("toMs"), double(tomorrow(now).toMSecsSinceEpoch())}};
}

ClientsModel::ClientsModel(AppState *state, QObject *parent)
    : ViewModel(parent), m_clients(new MapListModel(kRoles, this)), m_archived(new MapListModel(kRoles, this))
{
    setState(state);
}

void ClientsModel::load()
{
    if (!state())
        return;
    try {
        const Repo &repo = state()->repo();
        const QList<Client> clients = repo.clients();
        const QList<Project> projects = repo.projects();
        const QDateTime now = Clock::now();

        QHash<qint64, int> projectCounts;
        for (const Project &p : projects)
            ++projectCounts[p.clientId];
        // Counted in the store: reading every invoice as a record costs more than the whole card.
        const QHash<qint64, int> overdueCounts = repo.overdueCounts(dayOf(now));

        QList<QVariantMap> active;
        QList<QVariantMap> archived;
        // Every client's unbilled time from one grouped read, not two or more reads per client.
        const QHash<qint64, UnbilledSummary> unbilledByClient = ::unbilledByClient(repo, now);
        QHash<qint64, QDateTime> since;
        for (const Client &c : clients) {
            const UnbilledSummary unbilled = unbilledByClient.value(c.id);
            if (unbilled.since)
                since.insert(c.id, *unbilled.since);
            const int overdue = overdueCounts.value(c.id);
            const QVariantMap row{
                {QStringLiteral("clientId"), double(c.id)},
                {QStringLiteral("name"), c.name},
                {QStringLiteral("subtitle"), place(c) + QStringLiteral(" · ") + projectCount(projectCounts.value(c.id))},
                {QStringLiteral("overdue"), overdue > 0 ? QString::number(overdue) + QStringLiteral(" OVERDUE") : QString()},
                {QStringLiteral("hasUnbilled"), unbilled.since.has_value()},
                {QStringLiteral("unbilled"), unbilled.since ? fmtMoney(unbilled.amount, c.currency) + QStringLiteral(" · ")
                                                                  + fmtHm(unbilled.minutes)
                                                            : QString()},
            };
            (c.archived ? archived : active).append(row);
        }
        m_since = since;
        m_empty = clients.isEmpty();
        m_archivedTitle = QStringLiteral("Archived (%1)").arg(archived.size());
        m_clients->setRows(active);
        m_archived->setRows(archived);
        emit changed();
    } catch (const std::exception &e) {
        qCWarning(lcUi) << "clients refresh failed:" << e.what();  // the last picture stays
    }
}

QVariantMap ClientsModel::invoiceRange(double clientId) const
{
    const auto it = m_since.constFind(qint64(clientId));
    if (it == m_since.constEnd())
        return {};
    return invoiceRangeFor(qint64(clientId), *it, Clock::now());
}
