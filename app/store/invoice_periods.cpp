/*
 * Derives billing periods from the start times of billed entries and stores them, first on invoice
 * lines and then on the invoice row. The single-invoice path reduces each line's entries to their
 * earliest and latest start, turns that pair into a day period, and widens the invoice's own range
 * over the results. The back-fill settles the numbering settings first, then gives invoices a time
 * zone and lines a project, and only then runs the single-invoice path per invoice, because that
 * path finds a line's entries through its project id.
 */
#include "store/invoice_periods.h"

#include "core/invoice_numbering.h"
#include "core/invoice_period.h"
#include "store/settings.h"
#include "store/sqlite.h"

#include <QList>
#include <QStringList>
#include <QTimeZone>

namespace invoiceperiods {
namespace {

// `lastMs` is the latest start, not an end: an entry running past midnight counts for the day it
// began.
DayPeriod startsBetween(qint64 firstMs, qint64 lastMs)
{
    return period::ofStarts({fromMs(firstMs), fromMs(lastMs)});
}

} // namespace

void write(sqlite3 *db, qint64 invoiceId, const QDateTime &from, const QDateTime &to)
{
    QList<DayPeriod> lines;
    {
        // The inner join skips lines without a project or without matching entries, so their
        // period columns stay as they were. The update in the loop changes only columns this open
        // query does not read.
        Stmt q(db, "SELECT l.id, MIN(e.start_ms), MAX(e.start_ms) FROM invoice_lines l "
                   "JOIN entries e ON e.invoice_id = l.invoice_id AND e.project_id = l.project_id "
                   "WHERE l.invoice_id = ?1 AND e.minutes IS NOT NULL GROUP BY l.id");
        q.bind(1, invoiceId);
        Stmt upd(db, "UPDATE invoice_lines SET period_from_ms = ?1, period_to_ms = ?2 WHERE id = ?3");
        while (q.step()) {
            const DayPeriod p = startsBetween(q.int64(1), q.int64(2));
            upd.reset();
            upd.bind(1, p.from()).bind(2, p.to()).bind(3, q.int64(0)).exec();
            lines.append(p);
        }
    }
    const DayPeriod own = DayPeriod::of(from, to);
    const DayPeriod all = period::widened(own, lines);
    Stmt upd(db, "UPDATE invoices SET period_from_ms = ?1, period_to_ms = ?2 WHERE id = ?3");
    // Given 5 to 10 March and a line covering 3 to 7 March, the invoice gets 3 to 10 March. With
    // nothing to cover, NULLs replace whatever period was stored before.
    if (all.isValid())
        upd.bind(1, all.from()).bind(2, all.to());
    else
        upd.bindNull(1).bindNull(2);
    upd.bind(3, invoiceId).exec();
}

void numbersBackfill(sqlite3 *db)
{
    // A store whose last number does not follow the default pattern keeps numbering as before
    // ("A17" -> "A18") until the user picks a pattern.
    Stmt last(db, "SELECT value FROM settings WHERE key = ?1");
    last.bind(1, settings::LastInvoiceNumber.key());
    if (last.step() && !last.text(0).trimmed().isEmpty()
        && !numbering::matches(QLatin1String(numbering::kDefaultPattern), last.text(0))) {
        // The row's presence matters: Repo::proposedInvoiceNumber takes an existing key as a
        // pattern already chosen.
        Stmt set(db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, '')");
        set.bind(1, settings::InvoiceNumberPattern.key()).exec();
    }
    // Numbers old invoices share stay theirs; new invoices are refused them.
    QStringList shared;
    // "7" and "7 " fall into one group and are listed once, as "7".
    Stmt dup(db, "SELECT trim(number) FROM invoices GROUP BY trim(number) HAVING COUNT(*) > 1 ORDER BY 1");
    while (dup.step())
        shared << dup.text(0);
    if (!shared.isEmpty()) {
        Stmt set(db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
        set.bind(1, settings::LegacyDuplicateNumbers.key()).bind(2, shared.join(u'\n')).exec();
    }
}

// The line matching must come before write(), which joins on project_id. Its CASE has no ELSE, so
// if two billed projects are both called "Website" the count is 2 and the line gets NULL rather
// than a guess.
void backfill(sqlite3 *db)
{
    numbersBackfill(db);
    const QString zone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    {
        // No WHERE: any zone already on a row is replaced, so this belongs in a one-off upgrade.
        Stmt z(db, "UPDATE invoices SET time_zone = ?1");
        z.bind(1, zone).exec();
    }
    // A line named like exactly one project whose time the invoice bills is that project's line.
    execScript(db, "UPDATE invoice_lines SET project_id = ("
                   "  SELECT CASE WHEN COUNT(DISTINCT p.id) = 1 THEN MIN(p.id) END"
                   "  FROM projects p JOIN entries e ON e.project_id = p.id"
                   "  WHERE e.invoice_id = invoice_lines.invoice_id AND p.name = invoice_lines.description)");
    // Collected up front, so the query on invoices is finished before write() updates that table.
    QList<qint64> ids;
    {
        Stmt q(db, "SELECT id FROM invoices");
        while (q.step())
            ids.append(q.int64(0));
    }
    Stmt span(db, "SELECT MIN(start_ms), MAX(start_ms) FROM entries WHERE invoice_id = ?1 AND minutes IS NOT NULL");
    for (qint64 id : ids) {
        span.reset();
        span.bind(1, id);
        DayPeriod p;
        // MIN over no rows still returns one row, holding NULL, so a successful step() alone does
        // not prove there were entries.
        if (span.step() && !span.isNull(0))
            p = startsBetween(span.int64(0), span.int64(1));
        write(db, id, p.isValid() ? p.from() : QDateTime(), p.isValid() ? p.to() : QDateTime());
    }
}

} // namespace invoiceperiods
