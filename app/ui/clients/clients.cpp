#include "ui/clients/clients.h"

#include "core/client_rules.h"
#include "core/clock.h"
#include "core/units.h"
#include "store/unbilled.h"

ClientsModel::ClientsModel(AppState *state, QObject *parent)
    : ViewModel(parent), m_clients(new ClientCardsModel(this)), m_archived(new ClientCardsModel(this))
{
    setState(state);
}

// Reads everything before it changes anything, so a read that fails leaves the last picture whole.
void ClientsModel::load()
{
    const Repo &repo = state()->repo();
    const QList<Client> clients = repo.clients();
    const QList<Project> projects = repo.projects();
    const QDateTime now = Clock::now();

    QHash<qint64, int> projectCounts;
    for (const Project &p : projects)
        ++projectCounts[p.clientId];
    // Counted in the store: reading every invoice as a record costs more than the whole card.
    const QHash<qint64, int> overdueCounts = repo.overdueCounts(dayOf(now));

    QList<ClientCardsModel::Row> active;
    QList<ClientCardsModel::Row> archived;
    // Every client's unbilled time from one grouped read, not two or more reads per client.
    const QHash<qint64, UnbilledSummary> unbilledByClient = ::unbilledByClient(repo, now);
    QHash<qint64, QDateTime> since;
    for (const Client &c : clients) {
        const UnbilledSummary unbilled = unbilledByClient.value(c.id);
        if (unbilled.since)
            since.insert(c.id, *unbilled.since);
        const int overdue = overdueCounts.value(c.id);
        ClientCardsModel::Row row;
        row.clientId = c.id;
        row.name = c.name;
        row.subtitle = place(c) + QStringLiteral(" · ") + projectCount(projectCounts.value(c.id));
        row.overdue = overdue > 0 ? QString::number(overdue) + QStringLiteral(" OVERDUE") : QString();
        row.hasUnbilled = unbilled.since.has_value();
        if (unbilled.since)
            row.unbilled = fmtMoney(unbilled.amount, c.currency) + QStringLiteral(" · ") + fmtHm(unbilled.minutes);
        (c.archived ? archived : active).append(row);
    }
    m_since = since;
    const bool empty = clients.isEmpty();
    const QString archivedTitle = QStringLiteral("Archived (%1)").arg(archived.size());
    m_clients->update(active);
    m_archived->update(archived);
    if (empty != m_empty || archivedTitle != m_archivedTitle) {
        m_empty = empty;
        m_archivedTitle = archivedTitle;
        emit changed();
    }
}

InvoiceRange ClientsModel::invoiceRange(qint64 clientId) const
{
    const auto it = m_since.constFind(clientId);
    if (it == m_since.constEnd())
        return {};
    return invoiceRangeFor(clientId, *it, Clock::now());
}
