// When the write-ahead log is copied back into the data file. SQLite does it by itself at the
// commit that takes the log past a thousand pages, on the committing thread; for the window's
// connection that is a stall of up to a thousand page writes and a sync, and after an import a
// copy of the whole import. A connection that has somewhere else to send the work (a worker)
// only asks for it there.

#include "store/repo.h"

#include "core/log.h"

#include <sqlite3.h>

namespace {

// Far past the usual threshold, a connection copies the log itself after all: the worker may
// be failing, and the log must not grow without end.
constexpr int kLogPagesCopiedHere = 16 * Repo::kLogPagesBeforeCopy;

} // namespace

int Repo::walHook(void *self, sqlite3 *db, const char *, int pages)
{
    const auto *repo = static_cast<const Repo *>(self);
    datafile::sawLog(repo->m_path);  // the commit may have started the log afresh
    if (pages < kLogPagesBeforeCopy)
        return SQLITE_OK;
    if (repo->m_copyLogElsewhere && pages < kLogPagesCopiedHere) {
        try {
            repo->m_copyLogElsewhere();
            return SQLITE_OK;
        } catch (const std::exception &e) {
            qCWarning(lcStore) << "cannot hand the log copy to a worker:" << e.what();
        }
    }
    // As SQLite's own automatic copy: passive, so it never waits for a reader or a writer, and
    // a copy it cannot make now is made at a later commit. Its result does not fail the commit.
    if (!datafile::problem(repo->m_path, db).isEmpty())
        return SQLITE_OK;  // the next commit is refused; nothing goes into another file
    const datafile::OwnChange copying(repo->m_path, db);
    if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK)
        noteDataFile(repo->m_path, db);  // the data file changed, by us: its log still belongs to it
    return SQLITE_OK;
}

void Repo::copyLogElsewhere(std::function<void()> request)
{
    m_copyLogElsewhere = std::move(request);
}

void Repo::copyLogIntoFile(const QString &database)
{
    Connection db(database, SQLITE_OPEN_READWRITE, kWorkerBusyTimeoutMs);
    // This log copied into a file put in place of ours would mix two stores.
    if (const QString why = datafile::problem(database, db.get()); !why.isEmpty())
        throw StoreProblem(why + QStringLiteral(" Its log was not copied into it."));
    // A connection finds the file in log mode at its first read.
    execScript(db.get(), "PRAGMA schema_version");
    const datafile::OwnChange copying(database, db.get());
    const int rc = sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // Busy: another connection is copying right now, which is as good.
    if (rc != SQLITE_BUSY)
        checkSqlite(db.get(), rc);
    if (rc == SQLITE_OK)
        noteDataFile(database, db.get());
}
