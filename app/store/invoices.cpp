// Clients, projects and invoices, and the unbilled time an invoice is made from.
// Creating an invoice touches four tables at once and is therefore one transaction.

#include "store/repo.h"

#include "core/invoice_math.h"
#include "core/invoice_numbering.h"
#include "store/invoice_periods.h"

#include <QTimeZone>

#include <QHash>

#include <algorithm>
#include <sqlite3.h>

namespace {

// Every project query: all project columns plus its client's name and currency.
#define PROJECT_SELECT                                                                             \
    "SELECT p.id AS id, p.client_id AS client_id, p.name AS name, p.rate_minor AS rate_minor, "    \
    "p.billable AS billable, p.archived AS archived, c.name AS client_name, c.currency AS currency, " \
    "c.archived AS client_archived "                                                               \
    "FROM projects p JOIN clients c ON c.id = p.client_id "

// Lines are always replaced as a whole, so their ids follow the list order.
void writeLines(sqlite3 *db, qint64 invoiceId, const QList<InvoiceLine> &lines)
{
    // Line ids do not survive an edit, so nothing should hold on to them across a call.
    Stmt clear(db, "DELETE FROM invoice_lines WHERE invoice_id = ?1");
    clear.bind(1, invoiceId).exec();
    // The period columns are left out, and any periods carried in `lines` are ignored. Callers
    // must run invoiceperiods::write afterwards, as createInvoice and updateInvoice do.
    Stmt ins(db, "INSERT INTO invoice_lines (invoice_id, description, minutes, rate_minor, project_id) "
                 "VALUES (?1, ?2, ?3, ?4, ?5)");
    for (const InvoiceLine &line : lines) {
        ins.reset();
        ins.bind(1, invoiceId).bind(2, line.description).bind(3, line.minutes).bind(4, line.rateMinor)
            .bind(5, line.projectId).exec();
    }
}

// A stored instant of an invoice's period in the invoice's own time zone, so that its days stay
// what they were wherever the computer is now; invalid for NULL.
QDateTime periodInstant(const Stmt &q, int col, const QString &zone)
{
    if (q.isNull(col))
        return {};
    const qint64 ms = q.int64(col);
    // Midnight on 1 April in Tokyo is 15:00 UTC on 31 March; read in London's zone it would fall
    // on 31 March. An empty or unknown zone id falls through to fromMs.
    if (!zone.isEmpty())
        if (const QTimeZone tz(zone.toUtf8()); tz.isValid())
            return QDateTime::fromMSecsSinceEpoch(ms, tz);
    return fromMs(ms);
}

// readClient picks these columns by position, 0 to 15, so a new column goes at the end and gets
// its index there. The trailing blank lets callers append WHERE or ORDER BY directly.
#define CLIENT_SELECT                                                                              \
    "SELECT id, name, currency, address, pay_link, country, tax_info, archived, country_iso, street, post_code, " \
    "city, endpoint_scheme, endpoint_id, buyer_reference, einvoice_format FROM clients "

// Reads the row `q` stands on; the caller must have had a successful step() first.
Client readClient(const Stmt &q)
{
    Client c;
    c.id = q.int64(0);
    c.name = q.text(1);
    c.currency = q.text(2);
    c.address = q.text(3);
    c.payLink = q.text(4);
    c.country = q.text(5);
    c.taxInfo = Repo::decodeTaxInfo(q.text(6));
    c.archived = q.int64(7) != 0;
    c.countryIso = q.text(8);
    c.street = q.text(9);
    c.postCode = q.text(10);
    c.city = q.text(11);
    c.endpointScheme = q.text(12);
    c.endpointId = q.text(13);
    c.buyerReference = q.text(14);
    c.eInvoiceFormat = q.text(15);
    return c;
}

} // namespace

// Archived clients are included, so callers that want only active ones must filter. The id settles
// the order of equal names.
QList<Client> Repo::clients() const
{
    Stmt q(m_db, CLIENT_SELECT "ORDER BY name COLLATE NOCASE, id");
    QList<Client> out;
    while (q.step())
        out.append(readClient(q));
    return out;
}

std::optional<Client> Repo::client(qint64 id) const
{
    Stmt q(m_db, CLIENT_SELECT "WHERE id = ?1");
    q.bind(1, id);
    if (!q.step())
        return std::nullopt;
    return readClient(q);
}

QList<Project> Repo::projects(std::optional<qint64> clientId) const
{
    // One statement serves both cases: an empty `clientId` is bound as NULL, which switches the
    // filter off. Archived projects, and projects of archived clients, are returned too.
    Stmt q(m_db, PROJECT_SELECT "WHERE (?1 IS NULL OR p.client_id = ?1) "
                 "ORDER BY c.name COLLATE NOCASE, p.name COLLATE NOCASE, p.id");
    q.bind(1, clientId);
    QList<Project> out;
    while (q.step())
        out.append(readProject(q));
    return out;
}

std::optional<Project> Repo::project(qint64 id) const
{
    Stmt q(m_db, PROJECT_SELECT "WHERE p.id = ?1");
    q.bind(1, id);
    if (!q.step())
        return std::nullopt;
    return readProject(q);
}

// Shorthand for callers without structured address or e-invoice data: street, post code, city,
// endpoint, buyer reference and format keep the defaults of a new Client.
qint64 Repo::addClient(const QString &name, const QString &currency, const QString &address,
                       const QString &country, const QString &payLink, const QMap<QString, QString> &taxInfo,
                       const QString &countryIso)
{
    Client c;
    c.name = name;
    c.currency = currency;
    c.address = address;
    c.country = country;
    c.payLink = payLink;
    c.taxInfo = taxInfo;
    c.countryIso = countryIso;
    return addClient(c);
}

// `c.id` and `c.archived` are not written; the database assigns the id, which is returned.
qint64 Repo::addClient(const Client &c)
{
    Stmt ins(m_db, "INSERT INTO clients (name, currency, address, pay_link, country, tax_info, country_iso, street, "
                   "post_code, city, endpoint_scheme, endpoint_id, buyer_reference, einvoice_format) "
                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)");
    ins.bind(1, c.name).bind(2, c.currency).bind(3, c.address).bind(4, c.payLink).bind(5, c.country)
        .bind(6, encodeTaxInfo(c.taxInfo)).bind(7, c.countryIso).bind(8, c.street).bind(9, c.postCode)
        .bind(10, c.city).bind(11, c.endpointScheme).bind(12, c.endpointId).bind(13, c.buyerReference)
        .bind(14, c.eInvoiceFormat).exec();
    // Belongs to the latest insert on this connection, so it has to be read before anything else
    // inserts.
    return sqlite3_last_insert_rowid(m_db);
}

// Does not write the archived flag; setClientArchived is the way to change that. The id is
// parameter 7, in the middle of the numbering, so fields added later continue from 8 instead of
// renumbering. An unknown id changes no row and raises no error here.
void Repo::updateClient(const Client &client)
{
    Stmt upd(m_db, "UPDATE clients SET name = ?1, currency = ?2, address = ?3, pay_link = ?4, "
                   "country = ?5, tax_info = ?6, country_iso = ?8, street = ?9, post_code = ?10, city = ?11, "
                   "endpoint_scheme = ?12, endpoint_id = ?13, buyer_reference = ?14, einvoice_format = ?15 "
                   "WHERE id = ?7");
    upd.bind(1, client.name).bind(2, client.currency).bind(3, client.address).bind(4, client.payLink)
        .bind(5, client.country).bind(6, encodeTaxInfo(client.taxInfo)).bind(7, client.id)
        .bind(8, client.countryIso).bind(9, client.street).bind(10, client.postCode).bind(11, client.city)
        .bind(12, client.endpointScheme).bind(13, client.endpointId).bind(14, client.buyerReference)
        .bind(15, client.eInvoiceFormat).exec();
}

// `billable` is stored as 1 or 0, and unbilled() and firstUnbilled() test for exactly 1.
qint64 Repo::addProject(qint64 clientId, const QString &name, qint64 rateMinor, bool billable)
{
    Stmt ins(m_db, "INSERT INTO projects (client_id, name, rate_minor, billable) VALUES (?1, ?2, ?3, ?4)");
    ins.bind(1, clientId).bind(2, name).bind(3, rateMinor).bind(4, billable ? 1 : 0).exec();
    return sqlite3_last_insert_rowid(m_db);
}

// Both rows are stored or neither: if addProject throws, commit() is not reached and the client
// must not remain without its project. The first project is created as billable.
qint64 Repo::addClientWithProject(const Client &client, const QString &projectName, qint64 rateMinor)
{
    Transaction tx(m_db);
    const qint64 id = addClient(client);
    addProject(id, projectName, rateMinor, true);
    tx.commit();
    return id;
}

// Only the id is taken from `project`; the new values come from the other arguments. Existing
// invoices are unaffected by a new rate or name, because their lines hold copies of both.
void Repo::updateProject(const Project &project, const QString &name, qint64 rateMinor, bool billable)
{
    Stmt upd(m_db, "UPDATE projects SET name = ?1, rate_minor = ?2, billable = ?3 WHERE id = ?4");
    upd.bind(1, name).bind(2, rateMinor).bind(3, billable ? 1 : 0).bind(4, project.id).exec();
}

// The client's projects keep their own flag. PROJECT_SELECT returns the client's flag next to it,
// so project readers can tell the two apart.
void Repo::setClientArchived(qint64 clientId, bool archived)
{
    Stmt upd(m_db, "UPDATE clients SET archived = ?1 WHERE id = ?2");
    upd.bind(1, archived ? 1 : 0).bind(2, clientId).exec();
}

// Archiving does not stop billing: unbilled() does not look at this flag, so time left on an
// archived project can still be invoiced.
void Repo::setProjectArchived(qint64 projectId, bool archived)
{
    Stmt upd(m_db, "UPDATE projects SET archived = ?1 WHERE id = ?2");
    upd.bind(1, archived ? 1 : 0).bind(2, projectId).exec();
}

QList<InvoiceSummary> Repo::invoiceSummaries() const
{
    // The Invoices screen reads this on every change, so it avoids per-row work: the table is
    // scanned in storage order and sorted here (walking the date index costs a seek per row),
    // client names come from one small read, and the few distinct currency texts are shared.
    QHash<qint64, QString> clientNames;
    {
        Stmt c(m_db, "SELECT id, name FROM clients");
        while (c.step())
            clientNames.insert(c.int64(0), c.text(1));
    }
    Stmt q(m_db, "SELECT id, total, number, client_id, currency, issued_ms, due_ms, paid_ms FROM invoices");
    QList<InvoiceSummary> out;
    // A starting guess of four invoices per client, so 20 clients reserve 80 places; the list
    // grows beyond that if needed.
    out.reserve(int(clientNames.size()) * 4);
    QList<QPair<QByteArray, QString>> currencies;
    while (q.step()) {
        const auto client = clientNames.constFind(q.int64(3));
        if (client == clientNames.cend())
            continue;  // as the join with clients would
        InvoiceSummary s;
        s.id = q.int64(0);
        s.total = q.int64(1);
        s.number = q.text(2);
        s.clientName = *client;
        // Compared as raw bytes, so a QString is built only the first time a currency turns up.
        // The view owns nothing, which is why the cache entry below takes its own copy with
        // toByteArray().
        const QByteArrayView currency = q.utf8(4);
        auto known = std::find_if(currencies.cbegin(), currencies.cend(),
                                  [&](const auto &c) { return c.first == currency; });
        if (known == currencies.cend()) {
            currencies.append({currency.toByteArray(), QString::fromUtf8(currency)});
            // append() may move the list's storage and leave `known` dangling, so it is pointed at
            // the new last element.
            known = currencies.cend() - 1;
        }
        // QString shares its data on copy, so a thousand EUR invoices refer to one text.
        s.currency = known->second;
        s.issuedMs = q.int64(5);
        s.dueMs = q.int64(6);
        // Left unset for NULL, so an unpaid invoice stays distinct from one paid at instant 0.
        if (!q.isNull(7))
            s.paidMs = q.int64(7);
        out.append(std::move(s));
    }
    std::sort(out.begin(), out.end(), [](const InvoiceSummary &a, const InvoiceSummary &b) {
        // Newest first, with the higher id first among equal dates, the same order invoices() gets
        // from SQL. Invoices 5 and 9 issued at 200 and invoice 1 issued at 300 come out as 1, 9,
        // 5.
        return a.issuedMs != b.issuedMs ? a.issuedMs > b.issuedMs : a.id > b.id;
    });
    return out;
}

namespace {

// readInvoice reads these columns by position, 0 to 17, so the two must change together. The
// currency is the invoice's own copy, while the client's name is looked up live: renaming a client
// shows on old invoices, changing its currency does not.
#define INVOICE_SELECT                                                                             \
    "SELECT i.id AS id, i.client_id AS client_id, i.tax_bp AS tax_bp, i.subtotal AS subtotal, "    \
    "i.tax AS tax, i.total AS total, i.number AS number, c.name AS client_name, "                 \
    "i.currency AS currency, i.pay_link AS pay_link, i.notes AS notes, i.issued_ms AS issued_ms, " \
    "i.due_ms AS due_ms, i.paid_ms AS paid_ms, i.buyer_reference AS buyer_reference, "           \
    "i.period_from_ms AS period_from_ms, i.period_to_ms AS period_to_ms, i.time_zone AS time_zone " \
    "FROM invoices i JOIN clients c ON c.id = i.client_id "

// One row of INVOICE_SELECT; `localAt` turns stored instants into local date-times.
template <typename LocalAt>
Invoice readInvoice(const Stmt &q, LocalAt &&localAt)
{
    Invoice inv;
    inv.id = q.int64(0);
    inv.clientId = q.int64(1);
    inv.taxBp = q.int64(2);
    inv.subtotal = q.int64(3);
    inv.tax = q.int64(4);
    inv.total = q.int64(5);
    inv.number = q.text(6);
    inv.clientName = q.text(7);
    inv.currency = q.text(8);
    inv.payLink = q.text(9);
    inv.notes = q.text(10);
    inv.issued = localAt(q.int64(11));
    inv.due = localAt(q.int64(12));
    // An unpaid invoice keeps the default `paid`; converting NULL as a number would turn it into a
    // real date.
    if (!q.isNull(13))
        inv.paid = localAt(q.int64(13));
    inv.buyerReference = q.text(14);
    // Read ahead of the period columns because they are converted with it. Issue, due and paid
    // instants go through `localAt` instead and do not use the invoice's zone.
    inv.timeZone = q.text(17);
    inv.periodFrom = periodInstant(q, 15, inv.timeZone);
    inv.periodTo = periodInstant(q, 16, inv.timeZone);
    return inv;
}

} // namespace

QList<Invoice> Repo::invoices(std::optional<qint64> clientId) const
{
    // One client's invoices are read through invoices_client rather than past every invoice.
    const QByteArray sql = QByteArray(INVOICE_SELECT) + (clientId ? "WHERE i.client_id = ?1 " : "")
        + "ORDER BY i.issued_ms DESC, i.id DESC";
    Stmt q(m_db, sql.constData());
    // The text contains ?1 only when a client is given; SQLite rejects binding a parameter that is
    // not there.
    if (clientId)
        q.bind(1, *clientId);
    // Issue and due dates repeat across invoices; converting each instant to a local date-time
    // once per read keeps the list well inside a frame with years of invoices.
    QHash<qint64, QDateTime> local;
    // Returns a copy, so a later insert that rehashes `local` cannot affect a date already handed
    // out. The cache lives for one call, so a change of the computer's time zone shows on the next
    // read.
    const auto localAt = [&local](qint64 ms) {
        auto it = local.constFind(ms);
        if (it == local.constEnd())
            it = local.insert(ms, fromMs(ms));
        return *it;
    };
    QList<Invoice> out;
    while (q.step())
        out.append(readInvoice(q, localAt));
    return out;
}

std::optional<Invoice> Repo::invoice(qint64 id) const
{
    Stmt q(m_db, INVOICE_SELECT "WHERE i.id = ?1");
    q.bind(1, id);
    if (!q.step())
        return std::nullopt;
    // A single row holds too few instants to gain from the cache invoices() uses, so fromMs is
    // passed directly.
    return readInvoice(q, fromMs);
}

// An unknown id gives an empty result, while a missing client is an error. invoice() already joins
// clients, so the throw needs the client to disappear between the two reads.
std::optional<InvoiceRecord> Repo::invoiceRecord(qint64 id) const
{
    std::optional<Invoice> inv = invoice(id);
    if (!inv)
        return std::nullopt;
    std::optional<Client> owner = client(inv->clientId);
    if (!owner)
        throw std::runtime_error("The invoice’s client is missing.");
    // The lines are fetched with `id`, not through `inv`, which has been moved from by then.
    return InvoiceRecord{std::move(*inv), std::move(*owner), invoiceLines(id)};
}

QHash<qint64, int> Repo::overdueCounts(const QDateTime &today) const
{
    // Invoice::overdueAt in SQL: unpaid and due strictly before the start of today.
    Stmt q(m_db, "SELECT client_id, COUNT(*) FROM invoices WHERE paid_ms IS NULL AND due_ms < ?1 GROUP BY client_id");
    // Compared exactly as passed, so the caller must hand in the start of the day. With 15:00
    // instead, an invoice due at 09:00 the same day would already count.
    q.bind(1, today);
    // Clients with nothing overdue have no entry here; look them up with a default of 0.
    QHash<qint64, int> out;
    while (q.step())
        out.insert(q.int64(0), int(q.int64(1)));
    return out;
}

QList<InvoiceLine> Repo::invoiceLines(qint64 invoiceId) const
{
    // Ordering by id gives back the order in which writeLines stored the lines. The join fetches
    // the invoice's zone, which each line's period needs for its days.
    Stmt q(m_db, "SELECT l.description, l.minutes, l.rate_minor, l.project_id, l.period_from_ms, l.period_to_ms, "
                 "i.time_zone FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id "
                 "WHERE l.invoice_id = ?1 ORDER BY l.id");
    q.bind(1, invoiceId);
    QList<InvoiceLine> out;
    while (q.step()) {
        const QString zone = q.text(6);
        // The project is optional: free-text lines, and old ones the back-fill could not match,
        // have none.
        out.append(InvoiceLine{q.text(0), int(q.int64(1)), q.int64(2), q.optInt64(3), periodInstant(q, 4, zone),
                               periodInstant(q, 5, zone)});
    }
    return out;
}

// The range includes `from` and excludes `to`, so back-to-back periods do not bill an entry twice.
// An entry belongs to the period it starts in, with all its minutes, even if it runs past `to`.
// The conditions on entries must stay in step with the marking UPDATE in createInvoice, or an
// invoice would charge time that it leaves unbilled.
QList<QPair<Project, InvoiceLine>> Repo::unbilled(qint64 clientId, const QDateTime &from,
                                                  const QDateTime &to) const
{
    // Driven from the client's projects (CROSS JOIN keeps that order), so each project reads its
    // unbilled entries from entries_unbilled instead of every entry of the period.
    Stmt q(m_db, "SELECT e.project_id, SUM(e.minutes) FROM projects p CROSS JOIN entries e ON e.project_id = p.id "
                 "WHERE p.client_id = ?1 AND p.billable = 1 AND e.invoice_id IS NULL AND e.billed_elsewhere = 0 "
                 "AND e.minutes IS NOT NULL AND e.start_ms >= ?2 AND e.start_ms < ?3 "
                 "GROUP BY e.project_id HAVING SUM(e.minutes) > 0 ORDER BY e.project_id");
    q.bind(1, clientId).bind(2, from).bind(3, to);
    // Drained before the loop below, so project() does not run its own query while this one is
    // still open.
    QList<QPair<qint64, qint64>> groups;
    while (q.step())
        groups.append({q.int64(0), q.int64(1)});

    QList<QPair<Project, InvoiceLine>> out;
    for (const auto &[projectId, minutes] : groups) {
        const std::optional<Project> p = project(projectId);
        if (!p)
            continue;
        // Entries of 90 and 45 minutes become one line of 135 at the project's current rate. The
        // description is the project's name, which the back-fill relies on to match old lines. The
        // periods stay empty because invoiceperiods::write works them out once the invoice exists.
        out.append({*p, InvoiceLine{p->name, int(minutes), p->rateMinor, p->id, {}, {}}});
    }
    return out;
}

// Uses the same entry conditions as unbilled() but no date range, so it can reach back to time
// that earlier invoices left out.
std::optional<QDateTime> Repo::firstUnbilled(qint64 clientId) const
{
    Stmt q(m_db, "SELECT MIN(e.start_ms) FROM projects p CROSS JOIN entries e ON e.project_id = p.id "
                 "WHERE p.client_id = ?1 AND p.billable = 1 AND e.invoice_id IS NULL AND e.billed_elsewhere = 0 "
                 "AND e.minutes IS NOT NULL");
    q.bind(1, clientId);
    // MIN returns a row even when no entry matches, so the NULL test is what detects a client with
    // nothing to bill.
    if (!q.step() || q.isNull(0))
        return std::nullopt;
    return q.dateTime(0);
}

// Only a proposal: nothing is reserved, and two callers can be offered the same number.
// createInvoice checks again when it stores.
QString Repo::proposedInvoiceNumber(const QDate &issueDate) const
{
    const QString last = get(settings::LastInvoiceNumber);
    QString pattern = get(settings::InvoiceNumberPattern);
    {
        // Until a pattern is chosen, numbers that do not follow the default go on as before.
        Stmt chosen(m_db, "SELECT 1 FROM settings WHERE key = ?1");
        // Asks whether the row exists, not what it holds, so a blank pattern stored on purpose
        // also counts as chosen.
        chosen.bind(1, settings::InvoiceNumberPattern.key());
        if (!chosen.step() && !last.trimmed().isEmpty()
            && !numbering::matches(QLatin1String(numbering::kDefaultPattern), last))
            pattern.clear();
    }
    // A blank pattern means counting on from the last number alone, without looking at the stored
    // invoices.
    if (pattern.trimmed().isEmpty())
        return nextInvoiceNumber(last, issueDate.year());
    // The last number used counts too: its invoice may be gone, its number may have been sent.
    QStringList numbers{last};
    Stmt q(m_db, "SELECT number FROM invoices");
    while (q.step())
        numbers << q.text(0);
    return numbering::nextNumber(pattern, numbers, issueDate);
}

// Blanks around a number are ignored on both sides, so a stored " 2031-7" blocks "2031-7".
// `except` leaves one invoice out of the search, so that an edit can keep its own number; when
// empty it is bound as NULL and excludes nothing.
bool Repo::invoiceNumberUsed(const QString &number, std::optional<qint64> except) const
{
    Stmt q(m_db, "SELECT 1 FROM invoices WHERE trim(number) = ?1 AND (?2 IS NULL OR id <> ?2) LIMIT 1");
    q.bind(1, number.trimmed()).bind(2, except);
    return q.step();
}

// The order of steps matters: the invoice row supplies the id, marking ties the entries to it,
// writeLines stores the project ids, and invoiceperiods::write joins entries and lines on both.
// Moving the last step forward would leave the lines without periods.
qint64 Repo::createInvoice(const NewInvoice &n)
{
    // Computed from the lines that are stored below, so the totals on the invoice row agree with
    // them.
    const InvoiceTotals totals = totalsFor(n.lines, n.taxBp);
    Transaction tx(m_db);
    // Inside the transaction, so that no other connection's invoice can take it in between.
    if (invoiceNumberUsed(n.number))
        throw NumberInUse();
    Stmt ins(m_db, "INSERT INTO invoices (number, client_id, issued_ms, due_ms, currency, tax_bp, "
                   "subtotal, tax, total, pay_link, notes, buyer_reference, time_zone) "
                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
    // Currency and time zone are fixed here: a later change to the client or a move to another
    // zone does not alter this invoice.
    ins.bind(1, n.number).bind(2, n.client.id).bind(3, n.issued).bind(4, n.due).bind(5, n.client.currency)
        .bind(6, n.taxBp).bind(7, totals.subtotal).bind(8, totals.tax).bind(9, totals.total)
        .bind(10, n.payLink).bind(11, n.notes).bind(12, n.buyerReference)
        .bind(13, QString::fromUtf8(QTimeZone::systemTimeZoneId())).exec();
    // Taken now because inserting the lines below changes the connection's last row id.
    const qint64 id = sqlite3_last_insert_rowid(m_db);

    // Entries already on another invoice or billed elsewhere are passed over, so time is claimed
    // once. Those without minutes stay free for a later invoice.
    Stmt mark(m_db, "UPDATE entries SET invoice_id = ?1 WHERE project_id = ?2 AND invoice_id IS NULL AND billed_elsewhere = 0 "
                    "AND minutes IS NOT NULL AND start_ms >= ?3 AND start_ms < ?4");
    // With no project ids nothing is marked, which suits an invoice made of free-text lines only.
    for (qint64 projectId : n.projectIds) {
        mark.reset();
        mark.bind(1, id).bind(2, projectId).bind(3, n.from).bind(4, n.to).exec();
    }
    writeLines(m_db, id, n.lines);
    invoiceperiods::write(m_db, id, n.from, n.to);
    // Trimmed, so that blanks typed around a number cannot stop the next one counting on.
    set(settings::LastInvoiceNumber, n.number.trimmed());
    // Inside the same transaction: a failure here must not leave a stored invoice that the
    // user is told was not saved (and saves again, twice under one number).
    if (n.defaultTax)
        set(settings::DefaultTax, *n.defaultTax);
    // When empty, the stored default stays as it is.
    if (n.termsDays)
        set(settings::TermsDays, *n.termsDays);
    tx.commit();
    return id;
}

// Packs the arguments into a NewInvoice. It does not fill in the default tax or the payment terms,
// so those keep NewInvoice's initial values.
qint64 Repo::createInvoice(const Client &client, const QString &number, const QDateTime &issued,
                           const QDateTime &due, const QDateTime &from, const QDateTime &to,
                           const QList<InvoiceLine> &lines, qint64 taxBp, const QString &payLink,
                           const QString &notes, const QList<qint64> &projectIds, const QString &buyerReference)
{
    NewInvoice n;
    n.client = client;
    n.number = number;
    n.issued = issued;
    n.due = due;
    n.from = from;
    n.to = to;
    n.lines = lines;
    n.taxBp = taxBp;
    n.payLink = payLink;
    n.notes = notes;
    n.projectIds = projectIds;
    n.buyerReference = buyerReference;
    return createInvoice(n);
}

// Edits the invoice without claiming or releasing entries: dropping a project's line leaves its
// time attached to this invoice. Client, currency, time zone and paid state also stay as they are.
void Repo::updateInvoice(qint64 id, const QString &number, const QDateTime &issued, const QDateTime &due,
                         const QList<InvoiceLine> &lines, qint64 taxBp, const QString &payLink,
                         const QString &notes, const QString &buyerReference)
{
    const InvoiceTotals totals = totalsFor(lines, taxBp);
    Transaction tx(m_db);
    // Passes its own id, otherwise saving without changing the number would be refused.
    if (invoiceNumberUsed(number, id))
        throw NumberInUse();
    Stmt upd(m_db, "UPDATE invoices SET number = ?1, issued_ms = ?2, due_ms = ?3, tax_bp = ?4, "
                   "subtotal = ?5, tax = ?6, total = ?7, pay_link = ?8, notes = ?9, buyer_reference = ?11 WHERE id = ?10");
    upd.bind(1, number).bind(2, issued).bind(3, due).bind(4, taxBp).bind(5, totals.subtotal)
        .bind(6, totals.tax).bind(7, totals.total).bind(8, payLink).bind(9, notes).bind(10, id)
        .bind(11, buyerReference).exec();
    // The period it had stays, widened to hold the lines' periods.
    QDateTime from, to;
    {
        // Has to be read before invoiceperiods::write overwrites the columns. A stored 1 to 31
        // March stays so even if the lines now cover only 5 to 20 March. If either end is NULL,
        // both dates stay invalid and the lines alone decide.
        Stmt q(m_db, "SELECT period_from_ms, period_to_ms FROM invoices WHERE id = ?1");
        q.bind(1, id);
        if (q.step() && !q.isNull(0) && !q.isNull(1)) {
            from = q.dateTime(0);
            to = q.dateTime(1);
        }
    }
    // The new rows start without periods, so the write() that follows is needed even when only a
    // description changed.
    writeLines(m_db, id, lines);
    invoiceperiods::write(m_db, id, from, to);
    tx.commit();
}

// The last-number setting is left alone, so the deleted invoice's number still counts when the
// next one is proposed.
void Repo::deleteInvoice(qint64 id)
{
    // Entries and lines refer to the invoice, so they let go of it first.
    Transaction tx(m_db);
    // Clearing the id makes this time billable again: unbilled() looks for entries with a NULL
    // invoice_id.
    Stmt release(m_db, "UPDATE entries SET invoice_id = NULL WHERE invoice_id = ?1");
    release.bind(1, id).exec();
    Stmt lines(m_db, "DELETE FROM invoice_lines WHERE invoice_id = ?1");
    lines.bind(1, id).exec();
    Stmt inv(m_db, "DELETE FROM invoices WHERE id = ?1");
    inv.bind(1, id).exec();
    tx.commit();
}

// An empty `paidAt` stores NULL and so marks the invoice unpaid again; overdueCounts then includes
// it if its due date has passed.
void Repo::setInvoicePaid(qint64 id, std::optional<QDateTime> paidAt)
{
    Stmt upd(m_db, "UPDATE invoices SET paid_ms = ?1 WHERE id = ?2");
    upd.bind(1, paidAt).bind(2, id).exec();
}
