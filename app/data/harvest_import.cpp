// Writing the rows of a parsed Harvest export into the store: missing clients and projects are
// created, and a row whose import key is already stored is counted as a duplicate, never written
// twice. All or nothing: one transaction.

#include "data/repo.h"

#include "core/harvest.h"

#include <QHash>
#include <sqlite3.h>

namespace {

QString projectKey(qint64 clientId, const QString &projectName)
{
    return QString::number(clientId) + QChar(u'\0') + projectName.toLower();
}

QString billableKey(qint64 clientId, const QString &projectName, bool billable)
{
    return projectKey(clientId, projectName) + QChar(u'\0') + QChar(billable ? u'1' : u'0');
}

} // namespace

ImportResult Repo::importHarvest(const QList<HarvestRow> &rows, const std::function<void(int)> &progress)
{
    // Names are matched without regard to case; of two stored clients whose names differ only
    // in case, the one listed later wins.
    QHash<QString, qint64> clientIds;
    for (const Client &c : clients())
        clientIds.insert(c.name.toLower(), c.id);
    // A row that does not say whether it is billable goes to the project of its name; a row that
    // does goes to a project of its name with that flag, so Harvest's non-billable time never
    // lands in a billable project of the same name.
    QHash<QString, qint64> projectIds;
    QHash<QString, qint64> flaggedProjectIds;
    for (const Project &p : projects()) {
        projectIds.insert(projectKey(p.clientId, p.name), p.id);
        flaggedProjectIds.insert(billableKey(p.clientId, p.name, p.billable), p.id);
    }

    ImportResult result;
    // Converting a local time to an instant is the costly step of a row; exports repeat them.
    QHash<qint64, qint64> starts;  // (day, time of day) -> instant
    const QString dash = QStringLiteral(" \u2014 ");
    const QTime nine(9, 0);

    Transaction tx(m_db);
    Stmt ins(m_db, "INSERT INTO entries (project_id, task, start_ms, minutes, source, billed_elsewhere) "
                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT(source) DO NOTHING");
    // A row already imported creates nothing, even where its client or project was renamed since.
    Stmt known(m_db, "SELECT 1 FROM entries WHERE source = ?1");
    const auto stored = [&](const QString &source) {
        known.reset();
        known.bind(1, source);
        return known.step();
    };
    int done = 0;
    for (const HarvestRow &row : rows) {
        if (progress && ++done % 2048 == 0)
            progress(done);
        const QString clientName = row.client.toLower();
        auto client = clientIds.constFind(clientName);
        if (client == clientIds.constEnd()) {
            if (stored(row.source)) {
                ++result.duplicates;
                continue;
            }
            client = clientIds.insert(clientName, addClient(row.client, row.currency));
            ++result.newClients;
        }
        QHash<QString, qint64> &map = row.billable ? flaggedProjectIds : projectIds;
        const QString pKey = row.billable ? billableKey(*client, row.project, *row.billable)
                                          : projectKey(*client, row.project);
        auto project = map.constFind(pKey);
        if (project == map.constEnd()) {
            if (stored(row.source)) {
                ++result.duplicates;
                continue;
            }
            const bool billable = row.billable.value_or(true);
            const qint64 id = addProject(*client, row.project, row.rateMinor.value_or(0), billable);
            project = map.insert(pKey, id);
            projectIds.insert(projectKey(*client, row.project), id);
            flaggedProjectIds.insert(billableKey(*client, row.project, billable), id);
            ++result.newProjects;
        }

        QString task = row.task;
        if (!row.notes.isEmpty())
            task = task.isEmpty() ? row.notes : task + dash + row.notes;

        const QDate date = row.date.timeSpec() == Qt::LocalTime ? row.date.date() : row.date.toLocalTime().date();
        const QTime time = row.startedAt.value_or(nine);
        const qint64 when = date.toJulianDay() * 86400 + time.msecsSinceStartOfDay() / 1000;
        auto start = starts.constFind(when);
        if (start == starts.constEnd())
            start = starts.insert(when, toMs(QDateTime(date, time)));

        ins.reset();
        ins.bind(1, *project).bind(2, task).bind(3, *start).bind(4, row.minutes).bind(5, row.source)
            .bind(6, row.invoiced ? 1 : 0).exec();
        if (sqlite3_changes(m_db) > 0)
            ++result.inserted;
        else
            ++result.duplicates;
    }
    tx.commit();
    if (progress)
        progress(int(rows.size()));
    return result;
}
