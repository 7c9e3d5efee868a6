#include "ui/clients/client_screen.h"

#include "core/client_rules.h"
#include "core/clock.h"
#include "core/invoice_status.h"
#include "core/log.h"
#include "core/units.h"
#include "data/unbilled.h"
#include "ui/clients/clients.h"

namespace {

const QString kDot = QStringLiteral(" · ");

QVariantMap stat(const QString &caption, const QString &value, const QString &note, const QString &tone)
{
    return {{QStringLiteral("caption"), caption},
            {QStringLiteral("value"), value},
            {QStringLiteral("note"), note},
            {QStringLiteral("tone"), tone}};
}

}  // namespace

ClientScreenModel::ClientScreenModel(AppState *state, QObject *parent)
    : ViewModel(parent),
      m_stats(new MapListModel({QStringLiteral("caption"), QStringLiteral("value"), QStringLiteral("note"),
                                QStringLiteral("tone")},
                               this)),
      m_projects(new MapListModel({QStringLiteral("projectId"), QStringLiteral("name"), QStringLiteral("subtitle"),
                                   QStringLiteral("trailing")},
                                  this)),
      m_invoices(new MapListModel({QStringLiteral("invoiceId"), QStringLiteral("number"), QStringLiteral("total"),
                                   QStringLiteral("word"), QStringLiteral("tone"), QStringLiteral("detail")},
                                  this))
{
    setState(state);
}

void ClientScreenModel::setClientId(double id)
{
    if (qint64(id) == m_clientId)
        return;
    m_clientId = qint64(id);
    refresh();
}

QString ClientScreenModel::invoiceText() const
{
    return m_since ? QStringLiteral("Invoice unbilled time") : QStringLiteral("Nothing to invoice yet");
}

void ClientScreenModel::load()
{
    if (!state())
        return;
    try {
        const Repo &repo = state()->repo();
        const std::optional<Client> client = repo.client(m_clientId);
        m_found = client.has_value();
        if (!client) {
            m_name.clear();
            m_details.clear();
            m_archived = false;
            m_since.reset();
            m_stats->setRows({});
            m_projects->setRows({});
            m_invoices->setRows({});
            emit changed();
            return;
        }
        const QDateTime now = Clock::now();
        const UnbilledSummary unbilled = unbilledFor(repo, *client, now);
        const QString &cur = client->currency;

        QStringList details{place(*client)};
        if (!client->address.isEmpty())
            details.append(QString(client->address).replace(QLatin1Char('\n'), QStringLiteral(", ")));
        details.append(client->taxLines());

        qint64 owed = 0;
        qint64 paidThisYear = 0;
        int unpaid = 0;
        int overdue = 0;
        QList<QVariantMap> invoiceRows;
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
            invoiceRows.append({{QStringLiteral("invoiceId"), double(inv.id)},
                                {QStringLiteral("number"), inv.number},
                                {QStringLiteral("total"), fmtMoney(inv.total, inv.currency)},
                                {QStringLiteral("word"), status.word},
                                {QStringLiteral("tone"), status.tone},
                                {QStringLiteral("detail"), status.detail}});
        }

        QList<QVariantMap> projectRows;
        for (const Project &p : repo.projects(client->id)) {
            QString subtitle;
            if (!p.billable) {
                subtitle = QStringLiteral("Not billable");
            } else {
                const auto line = unbilled.byProject.value(p.id, {0, p.rateMinor});
                subtitle = fmtHm(line.first) + QStringLiteral(" unbilled · ") + fmtMoney(amountFor(line.first, line.second), cur);
            }
            if (p.archived)
                subtitle += kDot + QStringLiteral("Archived");
            projectRows.append({{QStringLiteral("projectId"), double(p.id)},
                                {QStringLiteral("name"), p.name},
                                {QStringLiteral("subtitle"), subtitle},
                                {QStringLiteral("trailing"), p.billable ? fmtMoney(p.rateMinor, cur) + QStringLiteral("/h") : QString()}});
        }

        m_name = client->name;
        m_details = details.join(kDot);
        m_archived = client->archived;
        m_since = unbilled.since;
        m_stats->setRows({
            stat(QStringLiteral("Unbilled"), fmtMoney(unbilled.amount, cur), fmtHm(unbilled.minutes) + QStringLiteral(" of work"),
                 QStringLiteral("muted")),
            stat(QStringLiteral("Owed to you"), fmtMoney(owed, cur),
                 overdue > 0 ? QString::number(overdue) + QStringLiteral(" overdue") : QString::number(unpaid) + QStringLiteral(" unpaid"),
                 overdue > 0 ? QStringLiteral("accent") : QStringLiteral("muted")),
            stat(QStringLiteral("Paid · ") + QString::number(now.date().year()), fmtMoney(paidThisYear, cur),
                 QStringLiteral("this year"), QStringLiteral("ok")),
        });
        m_projects->setRows(projectRows);
        m_invoices->setRows(invoiceRows);
        emit changed();
    } catch (const std::exception &e) {
        qCWarning(lcUi) << "client screen refresh failed:" << e.what();  // the last picture stays
    }
}

QVariantMap ClientScreenModel::invoiceRange() const
{
    if (!m_since)
        return {};
    return invoiceRangeFor(m_clientId, *m_since, Clock::now());
}
