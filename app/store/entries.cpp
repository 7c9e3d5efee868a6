// Time entries: the punch clock, hand-made entries and the reading of a period.
// Two rules hold throughout: at most one entry runs (minutes NULL), and a billed entry
// (invoice_id set, or billed_elsewhere for time invoiced before it was imported) is never
// changed or deleted here — the statements carry that condition.

#include "store/repo.h"

#include "core/clock.h"

#include <QHash>
#include <sqlite3.h>

std::optional<Entry> Repo::running() const
{
    Stmt q(m_db, "SELECT id, project_id, task, start_ms, minutes, invoice_id, billed_elsewhere FROM entries "
                 "WHERE minutes IS NULL LIMIT 1");
    if (!q.step())
        return std::nullopt;
    return readEntry(q);
}

bool Repo::stop(std::optional<QDateTime> at)
{
    const std::optional<Entry> current = running();
    if (!current)
        return true;
    const QDateTime end = at ? *at : Clock::now();
    // Whole minutes, truncated: a timer stopped within its first minute leaves nothing.
    qint64 length = current->start.msecsTo(end) / 60000;
    m_clockWentBack = false;
    // The wall clock set back while the timer ran (by hand, a time server) would shorten the
    // entry or drop it: the time this connection measured since it started the entry wins.
    if (!at && m_started && m_started->first == current->id) {
        const qint64 measured = (Clock::elapsedMs() - m_started->second) / 60000;
        if (measured > length) {
            length = measured;
            m_clockWentBack = true;
        }
    }
    if (length < 1) {
        Stmt del(m_db, "DELETE FROM entries WHERE id = ?1");
        del.bind(1, current->id).exec();
        return false;
    }
    Stmt upd(m_db, "UPDATE entries SET minutes = ?1 WHERE id = ?2");
    upd.bind(1, length).bind(2, current->id).exec();
    return true;
}

Entry Repo::start(qint64 projectId, const QString &task)
{
    // Stopping the running entry and inserting the new one stand or fall together: a start
    // refused (a project that no longer exists, a full disk) leaves the earlier timer running.
    Transaction tx(m_db);
    const QDateTime now = Clock::now();
    stop(now);
    Stmt ins(m_db, "INSERT INTO entries (project_id, task, start_ms) VALUES (?1, ?2, ?3)");
    ins.bind(1, projectId).bind(2, task).bind(3, now).exec();
    Entry started = *running();
    tx.commit();
    m_started = std::pair{started.id, Clock::elapsedMs()};
    return started;
}

Entry Repo::punchIn(qint64 projectId, const QString &task)
{
    Transaction tx(m_db);
    Entry started = start(projectId, task);
    set(settings::LastProject, projectId);
    tx.commit();
    return started;
}

std::optional<qint64> Repo::lastProject() const
{
    const std::optional<qint64> id = stored(settings::LastProject);
    if (!id || !project(*id))
        return std::nullopt;
    return id;
}

qint64 Repo::addEntry(qint64 projectId, const QString &task, const QDateTime &start, int minutes)
{
    Stmt ins(m_db, "INSERT INTO entries (project_id, task, start_ms, minutes) VALUES (?1, ?2, ?3, ?4)");
    ins.bind(1, projectId).bind(2, task).bind(3, start).bind(4, minutes).exec();
    return sqlite3_last_insert_rowid(m_db);
}

void Repo::updateEntry(qint64 id, qint64 projectId, const QString &task, const QDateTime &start,
                       std::optional<int> minutes)
{
    // Making an entry run again (the undo of an edit of the running entry) must not leave two
    // timers running: a timer started since then is stopped first, as a new start would.
    Transaction tx(m_db);
    if (!minutes) {
        const std::optional<Entry> other = running();
        if (other && other->id != id)
            stop(Clock::now());
    }
    Stmt upd(m_db, "UPDATE entries SET project_id = ?1, task = ?2, start_ms = ?3, minutes = ?4 "
                   "WHERE id = ?5 AND invoice_id IS NULL AND billed_elsewhere = 0");
    upd.bind(1, projectId).bind(2, task).bind(3, start).bind(4, minutes).bind(5, id).exec();
    tx.commit();
}

void Repo::deleteEntry(qint64 id)
{
    Stmt del(m_db, "DELETE FROM entries WHERE id = ?1 AND invoice_id IS NULL AND billed_elsewhere = 0");
    del.bind(1, id).exec();
}

QList<Entry> Repo::entriesBetween(const QDateTime &from, const QDateTime &to,
                                  std::optional<qint64> projectId) const
{
    Stmt q(m_db, "SELECT id, project_id, task, start_ms, minutes, invoice_id, billed_elsewhere FROM entries "
                 "WHERE start_ms >= ?1 AND start_ms < ?2 AND (?3 IS NULL OR project_id = ?3) "
                 "ORDER BY start_ms, id");
    q.bind(1, from).bind(2, to).bind(3, projectId);
    QList<Entry> out;
    while (q.step())
        out.append(readEntry(q));
    return out;
}

QList<Entry> Repo::recentTasks() const
{
    // The latest finished entry of each (project, task) pair, newest first, at most three.
    // Walking finished entries newest first, an entry is the latest of its pair exactly when its
    // pair is new or it ties with the pair's latest start; so the walk stops after three hits
    // instead of grouping the whole table.
    Stmt q(m_db, "SELECT id, project_id, task, start_ms, minutes, invoice_id, billed_elsewhere FROM entries "
                 "WHERE minutes IS NOT NULL ORDER BY start_ms DESC, id DESC");
    QHash<QPair<qint64, QString>, qint64> latest;
    QList<Entry> out;
    const int startCol = q.column("start_ms");
    while (out.size() < 3 && q.step()) {
        const QPair<qint64, QString> pair(q.int64("project_id"), q.text("task"));
        const qint64 startMs = q.int64(startCol);
        const auto it = latest.constFind(pair);
        if (it == latest.constEnd())
            latest.insert(pair, startMs);
        else if (*it != startMs)
            continue;
        out.append(readEntry(q));
    }
    return out;
}
