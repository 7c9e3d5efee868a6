// The rows of the CSV export: every finished entry with its client, project and invoice.

#include "store/repo.h"
#include "store/sqlite.h"

#include <QTimeZone>

QList<ExportRow> Repo::exportRows() const
{
    return exportRows(QDateTime(), QDateTime(), std::nullopt);
}

QList<ExportRow> Repo::exportRows(const QDateTime &from, const QDateTime &to, std::optional<qint64> clientId) const
{
    Stmt q(m_db, "SELECT e.start_ms, e.minutes, e.task, c.name, c.currency, p.name, p.rate_minor, "
                 "p.billable, i.number, e.billed_elsewhere FROM entries e "
                 "JOIN projects p ON p.id = e.project_id JOIN clients c ON c.id = p.client_id "
                 "LEFT JOIN invoices i ON i.id = e.invoice_id "
                 "WHERE e.minutes IS NOT NULL AND (?1 IS NULL OR e.start_ms >= ?1) AND (?2 IS NULL OR e.start_ms < ?2) "
                 "AND (?3 IS NULL OR c.id = ?3) ORDER BY e.start_ms, e.id");
    q.bind(1, from.isValid() ? std::optional<qint64>(toMs(from)) : std::nullopt)
        .bind(2, to.isValid() ? std::optional<qint64>(toMs(to)) : std::nullopt)
        .bind(3, clientId);
    // The instants are read in the system's zone through Qt's own zone data: the C library's
    // local-time conversion rereads the zone file for every row, which made the export of a few
    // years take seconds. Dates and clock times come out the same.
    const QTimeZone zone = QTimeZone::systemTimeZone();
    QList<ExportRow> out;
    while (q.step()) {
        ExportRow row;
        row.start = QDateTime::fromMSecsSinceEpoch(q.int64(0), zone);
        row.minutes = int(q.int64(1));
        row.task = q.text(2);
        row.client = q.text(3);
        row.currency = q.text(4);
        row.project = q.text(5);
        row.rateMinor = q.int64(6);
        row.billable = q.int64(7) != 0;
        // Time imported as invoiced in another program goes out as invoiced too, so a re-import
        // never offers it for invoicing again.
        row.invoiced = !q.isNull(8) || q.int64(9) != 0;
        row.invoiceNumber = q.text(8);
        out.append(std::move(row));
    }
    return out;
}
