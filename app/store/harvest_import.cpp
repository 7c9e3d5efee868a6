// Writing the rows of a parsed Harvest export into the store: missing clients and projects are
// created, and a row whose import key is already stored is counted as a duplicate, never written
// twice. All or nothing: one transaction.

#include "store/repo.h"

#include "core/harvest.h"
#include "core/log.h"
#include "store/wal_sync.h"

#include <QHash>
#include <QScopeGuard>
#include <cstring>
#include <vector>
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

ImportOverlap Repo::importOverlap(const HarvestRows &rows)
{
    ImportOverlap overlap;
    // Most files are new: one look at the index answers for the whole file then.
    Stmt any(m_db, "SELECT EXISTS (SELECT 1 FROM entries WHERE source IS NOT NULL)");
    if (!any.step() || any.int64(0) == 0)
        return overlap;
    Stmt known(m_db, "SELECT start_ms FROM entries WHERE source = ?1");
    QByteArray key;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        key.resize(0);
        rows.sourcePieces(i, [&](quint32 id) { key += rows.text(id).toUtf8(); },
                          [&](QLatin1String piece) { key.append(piece.data(), piece.size()); });
        known.reset();
        known.bindUtf8Static(1, QByteArrayView(key));
        if (!known.step())
            continue;
        ++overlap.present;
        if (fromMs(known.int64(0)).date() != rows.localDay(i))
            ++overlap.otherDay;
    }
    return overlap;
}

ImportResult Repo::importHarvest(const HarvestRows &rows, const std::function<void(int)> &progress)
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

    // The rows name their texts by id: a client or project is looked up by its id first, and
    // only an id not seen before is lowered and matched as above.
    std::vector<qint64> clientsById(size_t(rows.textCount()), -1);
    // (client id x 4 + the row's billable state, project text id) -> project id
    QHash<std::pair<qint64, quint32>, qint64> projectsById;

    // Each distinct text in UTF-8 once, bound without a copy.
    std::vector<QByteArray> utf8(size_t(rows.textCount()));
    std::vector<bool> encoded(utf8.size());
    const auto bytesOf = [&](quint32 id) -> const QByteArray & {
        if (!encoded[id]) {
            utf8[id] = rows.text(id).toUtf8();
            if (utf8[id].isNull())
                utf8[id] = QByteArray("");  // empty text, not NULL
            encoded[id] = true;
        }
        return utf8[id];
    };
    // The texts of a row, written into buffers reused from row to row.
    QByteArray taskBytes;
    QByteArray sourceBytes("");  // an empty key is bound as empty text, not NULL
    const auto join = [](QByteArray &out, std::initializer_list<QByteArrayView> parts) {
        qsizetype need = 0;
        for (const QByteArrayView part : parts)
            need += part.size();
        if (out.size() < need)
            out.resize(need);
        char *at = out.data();
        for (const QByteArrayView part : parts) {
            memcpy(at, part.data(), size_t(part.size()));
            at += part.size();
        }
        return QByteArrayView(out.constData(), at - out.constData());
    };
    const QByteArray dash = QStringLiteral(" \u2014 ").toUtf8();
    // The import key as UTF-8, in a buffer reused from row to row (resize keeps its capacity).
    const auto sourceOf = [&](qsizetype i) {
        sourceBytes.resize(0);
        rows.sourcePieces(i, [&](quint32 id) { sourceBytes += bytesOf(id); },
                          [&](QLatin1String piece) { sourceBytes.append(piece.data(), piece.size()); });
        return QByteArrayView(sourceBytes);
    };

    ImportResult result;
    // Converting a local time to an instant asks the system's time zone, the costly step of a
    // row; exports repeat their days and times.
    QHash<qint64, qint64> starts;  // (day, time of day) -> instant
    std::vector<qint64> days;      // per distinct date: its local day, or 0 until known
    const QTime nine(9, 0);
    QHash<qint64, qint64> midnights;  // local day -> the instant it starts
    const auto midnightOf = [&midnights](qint64 day) {
        auto at = midnights.constFind(day);
        if (at == midnights.constEnd())
            at = midnights.insert(day, toMs(QDate::fromJulianDay(day).startOfDay()));
        return *at;
    };

    // A page cache that holds the import's pages: with the default 2 MB, SQLite spilled pages
    // to the log and read them back many times over, a third of the import's system calls.
    // Smaller than the rows the caller holds, so it does not raise the import's peak memory.
    // This and the sorter's threads (below) are given back afterwards.
    const auto pragma = [this](const char *name) {
        Stmt q(m_db, (QByteArray("PRAGMA ") + name).constData());
        q.step();
        return q.int64(0);
    };
    const qint64 cacheSize = pragma("cache_size");
    const qint64 threads = pragma("threads");
    execScript(m_db, "PRAGMA cache_size = -16384");
    const auto restorePragmas = qScopeGuard([this, cacheSize, threads] {
        try {
            execScript(m_db, ("PRAGMA cache_size = " + QByteArray::number(cacheSize) + "; PRAGMA threads = "
                              + QByteArray::number(threads))
                                 .constData());
        } catch (const std::exception &e) {
            qCWarning(lcStore) << "cannot restore the page cache size:" << e.what();
        }
    });

    // The import checks its own references: every project and client id it writes was just read
    // or created in this transaction. Foreign keys are checked by a lookup per inserted row, so
    // they are off for the import's own transaction and on again when it ends. (Inside a caller's
    // transaction the setting cannot change, and they stay on.)
    const bool ownTransaction = sqlite3_get_autocommit(m_db) != 0;
    if (ownTransaction)
        execScript(m_db, "PRAGMA foreign_keys = OFF");
    const auto foreignKeysOn = qScopeGuard([this, ownTransaction] {
        if (!ownTransaction)
            return;
        try {
            execScript(m_db, "PRAGMA foreign_keys = ON");
        } catch (const std::exception &e) {
            qCWarning(lcStore) << "cannot turn foreign keys back on:" << e.what();
        }
    });

    BackgroundLogSync logSync(m_path);  // declared before the transaction: stopped after it on a failure
    Transaction tx(m_db);
    // Into a store without entries, the indexes of entries by time are built once after the rows,
    // from their sorted keys, instead of grown row by row; the same transaction holds it all,
    // so a failure leaves them as they were.
    QList<QByteArray> names, rebuild;
    const bool empty = [this] {
        Stmt q(m_db, "SELECT NOT EXISTS (SELECT 1 FROM entries)");
        return q.step() && q.int64(0) == 1;
    }();
    if (empty) {
        Stmt indexes(m_db, "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'entries' "
                           "AND name IN ('entries_start', 'entries_unbilled') AND sql IS NOT NULL");
        while (indexes.step()) {
            names << indexes.text(0).toUtf8();
            rebuild << indexes.text(1).toUtf8();
        }
    }
    for (const QByteArray &name : names)  // no statement reads now, or the drop is refused
        execScript(m_db, ("DROP INDEX \"" + name + "\"").constData());
    Stmt ins(m_db, "INSERT INTO entries (project_id, task, start_ms, minutes, source, billed_elsewhere) "
                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT(source) DO NOTHING");
    // A row already imported creates nothing, even where its client or project was renamed since.
    Stmt known(m_db, "SELECT 1 FROM entries WHERE source = ?1");
    const auto stored = [&](qsizetype i) {
        known.reset();
        known.bindUtf8Static(1, sourceOf(i));
        return known.step();
    };
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (progress && (i + 1) % 2048 == 0)
            progress(int(i + 1));
        const HarvestRows::Packed &row = rows.packed(i);
        qint64 &client = clientsById[row.client];
        if (client < 0) {
            const QString &name = rows.text(row.client);
            const QString clientName = name.toLower();
            auto lowered = clientIds.constFind(clientName);
            if (lowered == clientIds.constEnd()) {
                if (stored(i)) {
                    ++result.duplicates;
                    continue;
                }
                lowered = clientIds.insert(clientName, addClient(name, rows.text(row.currency)));
                ++result.newClients;
            }
            client = *lowered;
        }
        const bool flagged = row.flags & HarvestRows::BillableKnown;  // the file says whether billable
        const bool billable = row.flags & HarvestRows::Billable;
        const int flag = flagged ? (billable ? 2 : 1) : 0;
        auto project = projectsById.constFind({client * 4 + flag, row.project});
        if (project == projectsById.constEnd()) {
            const QString &projectName = rows.text(row.project);
            QHash<QString, qint64> &map = flagged ? flaggedProjectIds : projectIds;
            const QString pKey = flagged ? billableKey(client, projectName, billable)
                                         : projectKey(client, projectName);
            auto id = map.constFind(pKey);
            if (id == map.constEnd()) {
                if (stored(i)) {
                    ++result.duplicates;
                    continue;
                }
                const bool newBillable = !flagged || billable;
                const qint64 rate = row.flags & HarvestRows::HasRate ? row.rateMinor : 0;
                const qint64 added = addProject(client, projectName, rate, newBillable);
                id = map.insert(pKey, added);
                projectIds.insert(projectKey(client, projectName), added);
                flaggedProjectIds.insert(billableKey(client, projectName, newBillable), added);
                ++result.newProjects;
                // A new project can take over a name that rows of another billable state led to.
                projectsById.clear();
            }
            project = projectsById.insert({client * 4 + flag, row.project}, *id);
        }

        const bool noTask = rows.text(row.task).isEmpty();
        const bool noNotes = rows.text(row.notes).isEmpty();
        const QByteArrayView task = noNotes ? QByteArrayView(bytesOf(row.task))
                                    : noTask ? QByteArrayView(bytesOf(row.notes))
                                             : join(taskBytes, {bytesOf(row.task), dash, bytesOf(row.notes)});

        if (size_t(row.date) >= days.size())
            days.resize(size_t(row.date) + 1, 0);
        qint64 &day = days[size_t(row.date)];
        if (day == 0)
            day = rows.localDay(i).toJulianDay();
        const QTime time = row.startedMs >= 0 ? QTime::fromMSecsSinceStartOfDay(row.startedMs) : nine;
        const qint64 when = day * 86400 + time.msecsSinceStartOfDay() / 1000;
        auto start = starts.constFind(when);
        if (start == starts.constEnd()) {
            // A day of 24 hours has no clock change: its times follow from its midnight. Only on
            // a day a clock change shortens or lengthens is each time asked of the time zone.
            const qint64 midnight = midnightOf(day);
            const qint64 ms = midnightOf(day + 1) - midnight == 86'400'000
                                  ? midnight + time.msecsSinceStartOfDay()
                                  : toMs(QDateTime(QDate::fromJulianDay(day), time));
            start = starts.insert(when, ms);
        }

        ins.reset();
        ins.bind(1, *project).bindUtf8Static(2, task).bind(3, *start).bind(4, row.minutes)
            .bindUtf8Static(5, sourceOf(i)).bind(6, row.flags & HarvestRows::Invoiced ? 1 : 0).exec();
        if (sqlite3_changes(m_db) > 0)
            ++result.inserted;
        else
            ++result.duplicates;
    }
    // The last word before the commit: a progress callback that throws still rolls everything back.
    if (progress)
        progress(int(rows.size()));
    if (!rebuild.isEmpty()) {
        // The rows' pages go to the log now, while no statement is open: spilled in the middle of
        // the index build, each would first be copied to a statement journal in a temporary file.
        checkSqlite(m_db, sqlite3_db_cacheflush(m_db));
        // The index builds read the rows once each; sorting their keys in a few runs, each sorted
        // by a second thread while the next is read, beats one sort of them all after the read.
        execScript(m_db, "PRAGMA cache_size = -1024; PRAGMA threads = 2");
        for (const QByteArray &sql : rebuild)
            execScript(m_db, sql.constData());
    }
    logSync.stop();
    tx.commit();
    return result;
}
