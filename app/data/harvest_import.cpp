// Writing the rows of a parsed Harvest export into the store: missing clients and projects are
// created, and a row whose import key is already stored is counted as a duplicate, never written
// twice. All or nothing: one transaction.

#include "data/repo.h"

#include "core/harvest.h"
#include "core/log.h"

#include <QHash>
#include <QScopeGuard>
#include <QStringEncoder>
#include <initializer_list>
#include <utility>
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

    // Exports repeat their clients and projects on every row: a name is looked up as written
    // first, and only a spelling not seen before is lowered and matched as above.
    QHash<QString, qint64> clientsAsWritten;
    // (client id x 4 + the row's billable state, project name as written) -> project id
    QHash<std::pair<qint64, QString>, qint64> projectsAsWritten;

    ImportResult result;
    // Converting a local time to an instant is the costly step of a row; exports repeat them.
    QHash<qint64, qint64> starts;  // (day, time of day) -> instant
    const QString dash = QStringLiteral(" \u2014 ");
    const QTime nine(9, 0);

    // The texts of a row in UTF-8, in buffers reused from row to row and bound without a copy.
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QByteArray taskBytes, sourceBytes;
    const auto encode = [&utf8](QByteArray &out, std::initializer_list<QStringView> parts) {
        qsizetype need = 0;
        for (const QStringView part : parts)
            need += utf8.requiredSpace(part.size());
        if (out.size() < need)
            out.resize(need);
        char *at = out.data();
        for (const QStringView part : parts)
            at = utf8.appendToBuffer(at, part);
        return QByteArrayView(out.constData(), at - out.constData());
    };

    // A page cache that holds the import's pages: with the default 2 MB, SQLite spilled pages
    // to the log and read them back many times over, a third of the import's system calls.
    // Smaller than the rows the caller holds, so it does not raise the import's peak memory;
    // given back afterwards.
    const qint64 cacheSize = [this] {
        Stmt q(m_db, "PRAGMA cache_size");
        q.step();
        return q.int64(0);
    }();
    execScript(m_db, "PRAGMA cache_size = -16384");
    const auto restoreCache = qScopeGuard([this, cacheSize] {
        try {
            execScript(m_db, ("PRAGMA cache_size = " + QByteArray::number(cacheSize)).constData());
        } catch (const std::exception &e) {
            qCWarning(lcStore) << "cannot restore the page cache size:" << e.what();
        }
    });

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
        auto client = clientsAsWritten.constFind(row.client);
        if (client == clientsAsWritten.constEnd()) {
            const QString clientName = row.client.toLower();
            auto lowered = clientIds.constFind(clientName);
            if (lowered == clientIds.constEnd()) {
                if (stored(row.source)) {
                    ++result.duplicates;
                    continue;
                }
                lowered = clientIds.insert(clientName, addClient(row.client, row.currency));
                ++result.newClients;
            }
            client = clientsAsWritten.insert(row.client, *lowered);
        }
        const int flag = row.billable ? (*row.billable ? 2 : 1) : 0;
        auto project = projectsAsWritten.constFind({*client * 4 + flag, row.project});
        if (project == projectsAsWritten.constEnd()) {
            QHash<QString, qint64> &map = row.billable ? flaggedProjectIds : projectIds;
            const QString pKey = row.billable ? billableKey(*client, row.project, *row.billable)
                                              : projectKey(*client, row.project);
            auto id = map.constFind(pKey);
            if (id == map.constEnd()) {
                if (stored(row.source)) {
                    ++result.duplicates;
                    continue;
                }
                const bool billable = row.billable.value_or(true);
                const qint64 added = addProject(*client, row.project, row.rateMinor.value_or(0), billable);
                id = map.insert(pKey, added);
                projectIds.insert(projectKey(*client, row.project), added);
                flaggedProjectIds.insert(billableKey(*client, row.project, billable), added);
                ++result.newProjects;
                // A new project can take over a name that rows of another billable state led to.
                projectsAsWritten.clear();
            }
            project = projectsAsWritten.insert({*client * 4 + flag, row.project}, *id);
        }

        const QByteArrayView task = row.notes.isEmpty() ? encode(taskBytes, {row.task})
                                    : row.task.isEmpty() ? encode(taskBytes, {row.notes})
                                                         : encode(taskBytes, {row.task, dash, row.notes});

        const QDate date = row.date.timeSpec() == Qt::LocalTime ? row.date.date() : row.date.toLocalTime().date();
        const QTime time = row.startedAt.value_or(nine);
        const qint64 when = date.toJulianDay() * 86400 + time.msecsSinceStartOfDay() / 1000;
        auto start = starts.constFind(when);
        if (start == starts.constEnd())
            start = starts.insert(when, toMs(QDateTime(date, time)));

        ins.reset();
        ins.bind(1, *project).bindUtf8Static(2, task).bind(3, *start).bind(4, row.minutes)
            .bindUtf8Static(5, encode(sourceBytes, {row.source})).bind(6, row.invoiced ? 1 : 0).exec();
        if (sqlite3_changes(m_db) > 0)
            ++result.inserted;
        else
            ++result.duplicates;
    }
    // The last word before the commit: a progress callback that throws still rolls everything back.
    if (progress)
        progress(int(rows.size()));
    tx.commit();
    return result;
}
