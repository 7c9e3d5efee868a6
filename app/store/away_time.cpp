// Away time: taking the time the user was away out of the running entry, and putting it back.

#include "store/repo.h"

#include "core/clock.h"

#include <sqlite3.h>

std::optional<Entry> Repo::entry(qint64 id) const
{
    Stmt q(m_db, "SELECT id, project_id, task, start_ms, minutes, invoice_id, billed_elsewhere FROM entries WHERE id = ?1");
    q.bind(1, id);
    if (!q.step())
        return std::nullopt;
    return readEntry(q);
}

AwaySplit Repo::discardAway(const QDateTime &from, std::optional<QDateTime> resumeAt)
{
    Transaction tx(m_db);
    const std::optional<Entry> current = running();
    if (!current)
        throw std::runtime_error("No timer is running.");
    if (from < current->start || (resumeAt && *resumeAt < from))
        throw std::invalid_argument("The away time lies outside the running entry.");
    AwaySplit split;
    split.before = *current;
    split.kept = stop(from);
    if (resumeAt) {
        Stmt ins(m_db, "INSERT INTO entries (project_id, task, start_ms) VALUES (?1, ?2, ?3)");
        ins.bind(1, current->projectId).bind(2, current->task).bind(3, *resumeAt).exec();
        split.resumed = sqlite3_last_insert_rowid(m_db);
    }
    tx.commit();
    return split;
}

void Repo::undoDiscardAway(const AwaySplit &split)
{
    Transaction tx(m_db);
    const Entry &before = split.before;
    std::optional<int> minutes;  // running again unless the resumed part has ended since
    if (split.resumed) {
        if (const std::optional<Entry> resumed = entry(*split.resumed)) {
            if (resumed->invoiceId)
                throw std::runtime_error("The time after the break has been invoiced since.");
            if (const auto end = resumed->end())
                minutes = int(before.start.msecsTo(*end) / 60000);
            Stmt del(m_db, "DELETE FROM entries WHERE id = ?1");
            del.bind(1, *split.resumed).exec();
        }
    }
    if (!minutes) {
        // Never two timers: one started since is stopped first, as a new start would.
        const std::optional<Entry> other = running();
        if (other && other->id != before.id)
            stop(Clock::now());
    }
    // Look the entry up again rather than trusting `kept`: without AUTOINCREMENT the resumed
    // entry may have taken the id of a dropped one, and it was deleted above.
    const std::optional<Entry> now = entry(before.id);
    if (now && now->invoiceId)
        throw std::runtime_error("The time before the break has been invoiced since.");
    if (now) {
        Stmt upd(m_db, "UPDATE entries SET minutes = ?1 WHERE id = ?2");
        upd.bind(1, minutes).bind(2, before.id).exec();
    } else {
        Stmt ins(m_db, "INSERT INTO entries (id, project_id, task, start_ms, minutes) VALUES (?1, ?2, ?3, ?4, ?5)");
        ins.bind(1, before.id).bind(2, before.projectId).bind(3, before.task).bind(4, before.start).bind(5, minutes).exec();
    }
    tx.commit();
}
