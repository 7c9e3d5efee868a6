// What a restore checks in the values of a candidate file: the program computes with minutes,
// instants and amounts as 32- and 64-bit integers and reads tax details as JSON, and a file made
// elsewhere (or damaged in a way the page check cannot see) may hold anything there.

#include "store/repo.h"

#include <limits>
#include <sqlite3.h>

namespace {

// 0001-01-01 to 9999-12-31, UTC: every date the program can show and compute with.
constexpr qint64 kFirstMs = -62135596800000LL;
constexpr qint64 kLastMs = 253402300799999LL;
// A rate is at most 999,999 whole units in any currency the program knows (4 decimals at most).
constexpr qint64 kMaxRateMinor = 9999999999LL;
// Sums of invoices stay well inside what a double (QML, the PDF's layout) holds exactly.
constexpr qint64 kMaxAmount = 1LL << 53;
constexpr qint64 kMaxTaxBp = 1000000;  // 10,000 %

struct Rule {
    int since;          // the schema version that has the columns
    const char *sql;    // the id of the first row that breaks the rule, if any
    const char *what;   // what is wrong with that row, "%1" for its id
};

// Integers must be stored as integers: SQLite keeps a text or real where a column asks for one.
#define HW_INT(col) "typeof(" col ") <> 'integer'"
#define HW_RANGE(col, lo, hi) "(" HW_INT(col) " OR " col " NOT BETWEEN " lo " AND " hi ")"

const Rule kRules[] = {
    {1, "SELECT id FROM entries WHERE " HW_RANGE("start_ms", "?1", "?2") " LIMIT 1",
     "entry %1 starts at an instant outside the calendar"},
    {1, "SELECT id FROM entries WHERE minutes IS NOT NULL AND " HW_RANGE("minutes", "0", "?3") " LIMIT 1",
     "entry %1 has minutes out of range"},
    {1, "SELECT id FROM entries WHERE minutes IS NULL ORDER BY id LIMIT 1 OFFSET 1",
     "entry %1 is a second running timer"},
    {1, "SELECT id FROM entries WHERE " HW_INT("project_id") " OR (invoice_id IS NOT NULL AND " HW_INT("invoice_id") ") LIMIT 1",
     "entry %1 refers to its project or invoice by something other than a number"},
    {1, "SELECT id FROM projects WHERE " HW_RANGE("rate_minor", "0", "?4") " OR " HW_INT("client_id") " LIMIT 1",
     "project %1 has a rate out of range"},
    {1, "SELECT id FROM invoices WHERE " HW_RANGE("issued_ms", "?1", "?2") " OR " HW_RANGE("due_ms", "?1", "?2") " LIMIT 1",
     "invoice %1 has a date outside the calendar"},
    {1, "SELECT id FROM invoices WHERE " HW_RANGE("subtotal", "-?5", "?5") " OR " HW_RANGE("tax", "-?5", "?5")
        " OR " HW_RANGE("total", "-?5", "?5") " OR " HW_RANGE("tax_bp", "0", "?6") " OR " HW_INT("client_id") " LIMIT 1",
     "invoice %1 has an amount out of range"},
    {4, "SELECT id FROM invoices WHERE paid_ms IS NOT NULL AND " HW_RANGE("paid_ms", "?1", "?2") " LIMIT 1",
     "invoice %1 was paid at an instant outside the calendar"},
    {2, "SELECT id FROM invoice_lines WHERE " HW_RANGE("minutes", "-?3", "?3") " OR " HW_RANGE("rate_minor", "0", "?4")
        " OR " HW_INT("invoice_id") " LIMIT 1",
     "invoice line %1 has minutes or a rate out of range"},
    {8, "SELECT id FROM invoices WHERE (period_from_ms IS NOT NULL AND " HW_RANGE("period_from_ms", "?1", "?2")
        ") OR (period_to_ms IS NOT NULL AND " HW_RANGE("period_to_ms", "?1", "?2") ") LIMIT 1",
     "invoice %1 has a service period outside the calendar"},
    {8, "SELECT id FROM invoice_lines WHERE (period_from_ms IS NOT NULL AND " HW_RANGE("period_from_ms", "?1", "?2")
        ") OR (period_to_ms IS NOT NULL AND " HW_RANGE("period_to_ms", "?1", "?2") ") OR (project_id IS NOT NULL AND "
        HW_INT("project_id") ") LIMIT 1",
     "invoice line %1 has a period outside the calendar"},
};

#undef HW_RANGE
#undef HW_INT

} // namespace

QString Repo::valueProblem(sqlite3 *db, int version)
{
    for (const Rule &rule : kRules) {
        if (rule.since > version)
            continue;
        Stmt q(db, rule.sql);
        // Only the parameters a rule names may be bound.
        const qint64 values[] = {kFirstMs, kLastMs, std::numeric_limits<int>::max(), kMaxRateMinor, kMaxAmount, kMaxTaxBp};
        for (int i = 0; i < 6; ++i) {
            const QByteArray name = "?" + QByteArray::number(i + 1);
            if (QByteArray(rule.sql).contains(name))
                q.bind(i + 1, values[i]);
        }
        if (q.step())
            return QString::fromUtf8(rule.what).arg(q.int64(0));
    }
    if (version >= 3) {
        Stmt q(db, "SELECT id, tax_info FROM clients");
        while (q.step()) {
            try {
                decodeTaxInfo(q.text(1));
            } catch (const std::exception &) {
                return QStringLiteral("the tax details of client %1 are not readable").arg(q.int64(0));
            }
        }
    }
    return {};
}
