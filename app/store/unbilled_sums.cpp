// Every client's unbilled time is read on each refresh of the clients screens. Summing the
// unbilled entries each time costs milliseconds on a million-entry store, so this connection
// keeps a running sum per project in its own TEMP table, maintained by TEMP triggers inside the
// same transaction as each write. Nothing of it is stored in the data file: the file's schema,
// its backups and what restore accepts stay exactly as they were. Writes made through other
// connections (the import's worker) do not fire these triggers; PRAGMA data_version tells, and
// the sums are then built again from the entries.

#include "store/repo.h"

#include "store/sqlite.h"

#include <sqlite3.h>

namespace {

// "Unbilled" as everywhere else: finished, on no invoice, not billed before it came here.
// first_ms is the earliest such start, or NULL when a change may have removed it; the next read
// looks it up again (one index seek) instead of every write searching for the new earliest.
const char *const kUnbilledSums = R"sql(
CREATE TEMP TABLE IF NOT EXISTS unbilled_sums (
  project_id INTEGER PRIMARY KEY,
  entries INTEGER NOT NULL,
  minutes INTEGER NOT NULL,
  first_ms INTEGER
);
CREATE TEMP TRIGGER IF NOT EXISTS unbilled_sums_insert AFTER INSERT ON main.entries
WHEN new.invoice_id IS NULL AND new.billed_elsewhere = 0 AND new.minutes IS NOT NULL
BEGIN
  INSERT INTO unbilled_sums (project_id, entries, minutes, first_ms)
    VALUES (new.project_id, 1, new.minutes, new.start_ms)
  ON CONFLICT (project_id) DO UPDATE SET
    entries = entries + 1,
    minutes = minutes + excluded.minutes,
    first_ms = CASE WHEN entries = 0 THEN excluded.first_ms ELSE min(first_ms, excluded.first_ms) END;
END;
CREATE TEMP TRIGGER IF NOT EXISTS unbilled_sums_delete AFTER DELETE ON main.entries
WHEN old.invoice_id IS NULL AND old.billed_elsewhere = 0 AND old.minutes IS NOT NULL
BEGIN
  UPDATE unbilled_sums SET
    entries = entries - 1,
    minutes = minutes - old.minutes,
    first_ms = CASE WHEN old.start_ms > first_ms THEN first_ms END
  WHERE project_id = old.project_id;
END;
CREATE TEMP TRIGGER IF NOT EXISTS unbilled_sums_update_out
AFTER UPDATE OF project_id, start_ms, minutes, invoice_id, billed_elsewhere ON main.entries
WHEN old.invoice_id IS NULL AND old.billed_elsewhere = 0 AND old.minutes IS NOT NULL
BEGIN
  UPDATE unbilled_sums SET
    entries = entries - 1,
    minutes = minutes - old.minutes,
    first_ms = CASE WHEN old.start_ms > first_ms THEN first_ms END
  WHERE project_id = old.project_id;
END;
CREATE TEMP TRIGGER IF NOT EXISTS unbilled_sums_update_in
AFTER UPDATE OF project_id, start_ms, minutes, invoice_id, billed_elsewhere ON main.entries
WHEN new.invoice_id IS NULL AND new.billed_elsewhere = 0 AND new.minutes IS NOT NULL
BEGIN
  INSERT INTO unbilled_sums (project_id, entries, minutes, first_ms)
    VALUES (new.project_id, 1, new.minutes, new.start_ms)
  ON CONFLICT (project_id) DO UPDATE SET
    entries = entries + 1,
    minutes = minutes + excluded.minutes,
    first_ms = CASE WHEN entries = 0 THEN excluded.first_ms ELSE min(first_ms, excluded.first_ms) END;
END;
)sql";

const char *const kRebuild = R"sql(
DELETE FROM unbilled_sums;
INSERT INTO unbilled_sums (project_id, entries, minutes, first_ms)
  SELECT project_id, COUNT(*), SUM(minutes), MIN(start_ms) FROM entries
  WHERE invoice_id IS NULL AND billed_elsewhere = 0 AND minutes IS NOT NULL
  GROUP BY project_id;
)sql";

// Earliest starts the triggers could not keep, found again from entries_unbilled.
const char *const kFillFirst = R"sql(
UPDATE unbilled_sums SET first_ms = (
  SELECT MIN(e.start_ms) FROM entries e
  WHERE e.project_id = unbilled_sums.project_id AND e.invoice_id IS NULL
    AND e.billed_elsewhere = 0 AND e.minutes IS NOT NULL)
WHERE first_ms IS NULL AND entries > 0;
)sql";

// A read that sees one state of the store from start to end, writes of its own to the temp
// table included. A savepoint, so that it also works inside a caller's transaction.
class ReadScope
{
public:
    explicit ReadScope(sqlite3 *db) : m_db(db) { execScript(m_db, "SAVEPOINT unbilled_read"); }
    ~ReadScope()
    {
        if (!m_done)
            sqlite3_exec(m_db, "ROLLBACK TO unbilled_read; RELEASE unbilled_read", nullptr, nullptr, nullptr);
    }
    void release()
    {
        execScript(m_db, "RELEASE unbilled_read");
        m_done = true;
    }

private:
    sqlite3 *m_db;
    bool m_done = false;
};

}  // namespace

QList<UnbilledTotal> Repo::unbilledTotals(const QDateTime &to, std::optional<qint64> clientId) const
{
    ReadScope read(m_db);
    // Read inside the scope: it opens the read of the main file, so the version and the
    // entries the sums are checked against are the same.
    const qint64 version = [this] {
        Stmt q(m_db, "PRAGMA main.data_version");
        q.step();
        return q.int64(0);
    }();
    if (m_unbilledVersion != version) {
        if (m_unbilledVersion < 0)
            execScript(m_db, kUnbilledSums);
        execScript(m_db, kRebuild);
    }
    execScript(m_db, kFillFirst);

    // Per billable project with unbilled entries: the sum kept above, less the (rare) entries
    // that start at or after `to`. No lower bound is needed: an invoice of this time runs from
    // the day of the earliest entry, which holds every one of them.
    Stmt q(m_db, "SELECT p.client_id, p.id, p.rate_minor, s.first_ms, s.minutes - ("
                 "  SELECT COALESCE(SUM(e.minutes), 0) FROM entries e "
                 "  WHERE e.project_id = p.id AND e.invoice_id IS NULL AND e.start_ms >= ?1 "
                 "  AND e.billed_elsewhere = 0 AND e.minutes IS NOT NULL) "
                 "FROM unbilled_sums s JOIN projects p ON p.id = s.project_id "
                 "WHERE s.entries > 0 AND p.billable = 1 AND (?2 IS NULL OR p.client_id = ?2) "
                 "ORDER BY p.id");
    q.bind(1, to).bind(2, clientId);
    QList<UnbilledTotal> out;
    while (q.step())
        out.append(UnbilledTotal{q.int64(0), q.int64(1), q.int64(2), q.int64(3), int(q.int64(4))});
    read.release();
    m_unbilledVersion = version;
    return out;
}
