/*
 * Builds the picture of one client's page from the store. Choosing another id triggers a refresh,
 * and load() then reads the client, its unbilled time, invoices and projects into locals, adds up
 * the money figures and hands finished rows to the three child models. The start of the unbilled
 * time is kept from that load: it decides whether invoicing is offered, and invoiceRange() later
 * turns it into the days for the editor.
 */
#include "ui/clients/client_screen.h"

#include "core/client_rules.h"
#include "core/clock.h"
#include "core/invoice_status.h"
#include "core/units.h"
#include "store/unbilled.h"

namespace {

const QString kDot = QStringLiteral(" · ");

}  // namespace

// The child models are created before the state is set, because load() writes to them without a
// null check. Having this object as parent, they are deleted with it.
ClientScreenModel::ClientScreenModel(AppState *state, QObject *parent)
    : ViewModel(parent),
      m_stats(new ClientStatsModel(this)),
      m_projects(new ClientProjectsModel(this)),
      m_invoices(new ClientInvoicesModel(this))
{
    setState(state);
}

void ClientScreenModel::setClientId(qint64 id)
{
    // Setting the same id again does no reload. A new id is stored before the refresh, since
    // load() looks the client up by it.
    if (id == m_clientId)
        return;
    m_clientId = id;
    emit clientIdChanged();
    refresh();
}

QString ClientScreenModel::invoiceText() const
{
    return m_since ? QStringLiteral("Invoice unbilled time") : QStringLiteral("Nothing to invoice yet");
}

// Reads everything before it changes anything, so a read that fails leaves the last picture whole.
void ClientScreenModel::load()
{
    const Repo &repo = state()->repo();
    const std::optional<Client> client = repo.client(m_clientId);
    if (!client) {
        // An unknown id, or a client that is gone: the page shows nothing of it.
        m_found = false;
        m_name.clear();
        m_details.clear();
        m_archived = false;
        // Without a start there is nothing to invoice, so canInvoice() turns false and
        // invoiceRange() returns an invalid range.
        m_since.reset();
        m_stats->update({});
        m_projects->update({});
        m_invoices->update({});
        emit changed();
        return;
    }
    // Read once, so the overdue count, the row states and the current year all refer to the same
    // instant.
    const QDateTime now = Clock::now();
    const UnbilledSummary unbilled = unbilledFor(repo, *client, now);
    const QString &cur = client->currency;

    QStringList details{place(*client)};
    // The details are one line of text: "1 High St\nLeeds" becomes "1 High St, Leeds". An empty
    // address is left out, so no stray separator appears.
    if (!client->address.isEmpty())
        details.append(QString(client->address).replace(QLatin1Char('\n'), QStringLiteral(", ")));
    details.append(client->taxLines());

    qint64 owed = 0;
    qint64 paidThisYear = 0;
    int unpaid = 0;
    int overdue = 0;
    QList<ClientInvoicesModel::Row> invoiceRows;
    for (const Invoice &inv : repo.invoices(client->id)) {
        if (!inv.paid) {
            owed += inv.total;
            ++unpaid;
            if (inv.overdueAt(now))
                ++overdue;
        } else if (inv.paid->date().year() == now.date().year()) {
            paidThisYear += inv.total;
        }
        const InvoiceStatus status = invoiceStatus(inv, now);
        invoiceRows.append({inv.id, inv.number, fmtMoney(inv.total, inv.currency), status.word, status.tone, status.detail});
    }

    QList<ClientProjectsModel::Row> projectRows;
    for (const Project &p : repo.projects(client->id)) {
        QString subtitle;
        if (!p.billable) {
            subtitle = QStringLiteral("Not billable");
        } else {
            // A project with no unbilled entry falls back to 0 minutes at its own rate, so it
            // still gets a full subtitle.
            const auto line = unbilled.byProject.value(p.id, {0, p.rateMinor});
            subtitle = fmtHm(line.first) + QStringLiteral(" unbilled · ") + fmtMoney(amountFor(line.first, line.second), cur);
        }
        if (p.archived)
            subtitle += kDot + QStringLiteral("Archived");
        projectRows.append({p.id, p.name, subtitle, p.billable ? fmtMoney(p.rateMinor, cur) + QStringLiteral("/h") : QString()});
    }

    m_found = true;
    m_name = client->name;
    m_details = details.join(kDot);
    m_archived = client->archived;
    m_since = unbilled.since;
    // Overdue invoices are also among the unpaid ones, and their note wins: with 3 unpaid of which
    // 1 is overdue, the note reads "1 overdue" in the accent tone, while the amount covers all 3.
    m_stats->update({
        {QStringLiteral("Unbilled"), fmtMoney(unbilled.amount, cur), fmtHm(unbilled.minutes) + QStringLiteral(" of work"),
         QStringLiteral("muted")},
        {QStringLiteral("Owed to you"), fmtMoney(owed, cur),
         overdue > 0 ? QString::number(overdue) + QStringLiteral(" overdue") : QString::number(unpaid) + QStringLiteral(" unpaid"),
         overdue > 0 ? QStringLiteral("accent") : QStringLiteral("muted")},
        {QStringLiteral("Paid · ") + QString::number(now.date().year()), fmtMoney(paidThisYear, cur),
         QStringLiteral("this year"), QStringLiteral("ok")},
    });
    m_projects->update(projectRows);
    m_invoices->update(invoiceRows);
    emit changed();
}

InvoiceRange ClientScreenModel::invoiceRange() const
{
    if (!m_since)
        return {};
    // The clock is read anew here, so on a page left open past midnight the range ends by the new
    // day, not by the day of the last load.
    return invoiceRangeFor(m_clientId, *m_since, Clock::now());
}
