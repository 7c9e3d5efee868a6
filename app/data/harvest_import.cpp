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

} // namespace

ImportResult Repo::importHarvest(const QList<HarvestRow> &rows)
{
    // Names are matched without regard to case; of two stored clients whose names differ only
    // in case, the one listed later wins.
    QHash<QString, qint64> clientIds;
    for (const Client &c : clients())
        clientIds.insert(c.name.toLower(), c.id);
    QHash<QString, qint64> projectIds;
    for (const Project &p : projects())
        projectIds.insert(projectKey(p.clientId, p.name), p.id);

    ImportResult result;
    // Converting a local 09:00 to an instant is the costly step of a row; exports repeat dates.
    QHash<QDate, qint64> nineOClock;
    const QString dash = QStringLiteral(" \u2014 ");

    Transaction tx(m_db);
    Stmt ins(m_db, "INSERT INTO entries (project_id, task, start_ms, minutes, source) "
                   "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT(source) DO NOTHING");
    for (const HarvestRow &row : rows) {
        const QString clientName = row.client.toLower();
        auto client = clientIds.constFind(clientName);
        if (client == clientIds.constEnd()) {
            client = clientIds.insert(clientName, addClient(row.client, row.currency));
            ++result.newClients;
        }
        const QString pKey = projectKey(*client, row.project);
        auto project = projectIds.constFind(pKey);
        if (project == projectIds.constEnd()) {
            project = projectIds.insert(pKey, addProject(*client, row.project, row.rateMinor.value_or(0), true));
            ++result.newProjects;
        }

        QString task = row.task;
        if (!row.notes.isEmpty())
            task = task.isEmpty() ? row.notes : task + dash + row.notes;

        const QDate date = row.date.timeSpec() == Qt::LocalTime ? row.date.date() : row.date.toLocalTime().date();
        auto start = nineOClock.constFind(date);
        if (start == nineOClock.constEnd())
            start = nineOClock.insert(date, toMs(QDateTime(date, QTime(9, 0))));

        ins.reset();
        ins.bind(1, *project).bind(2, task).bind(3, *start).bind(4, row.minutes).bind(5, row.source).exec();
        if (sqlite3_changes(m_db) > 0)
            ++result.inserted;
        else
            ++result.duplicates;
    }
    tx.commit();
    return result;
}
