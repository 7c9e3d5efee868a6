/*
 * Builds the benchmark databases and hands out copies of them. copyBenchStore asks benchStore for
 * the cached folder, and benchStore runs generateBenchStore on first use and moves the result into
 * place. Generation starts in memory: entries are drawn day by day and their billable minutes
 * summed per month and client. Then clients, projects, invoices and entries are inserted in that
 * order, because later rows carry the ids of earlier ones. One seeded Rng feeds entries, rates and
 * payment dates in turn, so an added, dropped or reordered draw changes what is drawn after it.
 */
#include "support/generate.h"

#include "store/repo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <map>
#include <vector>

namespace {

// Bump when the shape changes, so stale caches are not reused.
constexpr int kGeneratorVersion = 1;

// Tied to the tables below: kClientFirst[c % 10] with kClientLast[c / 10] gives exactly 30
// distinct names, and clientOfProject spreads the 80 projects over 30 clients. A larger count
// would index past kClientLast (c = 30 gives 3).
constexpr int kClients = 30;
constexpr int kMonths = 121;         // month 120 is the month of benchNow()
// Clients start four months apart (five at the wrap), so 21 months keeps five or six of them
// active in every month. addDay relies on that, as it draws from the active projects without
// checking for an empty list.
constexpr int kActiveMonths = 21;    // how long a client keeps sending work
constexpr int kTenYearsPerDay = 8;   // 40 a week
constexpr qint64 kMillion = 1000000;
constexpr int kRunningMinutes = 47;

// splitmix64: small, fast and the same on every platform (std distributions are not).
class Rng
{
public:
    explicit Rng(quint64 seed) : m_state(seed) {}
    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uses one draw and returns 0..n-1. n must be positive, since zero would divide by zero. The
    // slight bias of the modulo does not matter for the small ranges used here.
    int below(int n) { return int(next() % quint64(n)); }

private:
    quint64 m_state;
};

const char *const kClientFirst[] = {"Northwind", "Bluefin", "Copperleaf", "Harbour", "Kestrel",
                                    "Lumen", "Maple & Finch", "Orbit", "Quarry", "Saltmarsh"};
const char *const kClientLast[] = {"Studio", "Ltd", "Collective"};
const char *const kProjectNames[] = {"Website", "Brand refresh", "Mobile app", "Support retainer",
                                     "Data migration", "Workshop", "Accessibility audit",
                                     "Newsletter", "API integration", "Consulting", "Annual report"};
const char *const kTasks[] = {"Design review", "Client call", "Bug fixing", "Copywriting",
                              "Prototype", "Planning", "Research", "Implementation", "Testing",
                              "Deployment", "Email", "Documentation", "Sprint demo", "Wireframes",
                              "Refactoring", "Meeting notes", "Onboarding", "Estimates"};

struct ClientShape {
    QString currency;
    QString country;
    // Basis points: 2000 is 20%.
    qint64 taxBp;
    int firstMonth;  // active in the kActiveMonths months from here, wrapping round
};

// Computed from the 0-based client number alone, without random draws, so it can be called again
// anywhere with the same result. Currency, country and tax share the index c % 4 and so stay
// matched: c = 5 gets EUR, DE and 1900. The start month of c = 29 is 29 * 121 / 30 = 116.
ClientShape clientShape(int c)
{
    static const char *const currencies[] = {"GBP", "EUR", "USD", "JPY"};
    static const char *const countries[] = {"GB", "DE", "US", "JP"};
    static const qint64 taxes[] = {2000, 1900, 0, 1000};
    return {QString::fromLatin1(currencies[c % 4]), QString::fromLatin1(countries[c % 4]), taxes[c % 4],
            c * kMonths / kClients};
}

// Counts months since the client's start, modulo kMonths; adding kMonths first keeps the left side
// of % from going negative. For c = 29 (start 116), month 120 gives 4 and month 15 gives 20, both
// active; month 16 gives 21, which is not.
bool activeIn(int c, int month)
{
    return (month - clientShape(c).firstMonth + kMonths) % kMonths < kActiveMonths;
}

// Projects 1..60 go three to a client (clients 0..19) and 61..80 two to a client (20..29). Project
// 60 gives 59 / 3 = 19, project 61 gives 20, project 79 gives 20 + 18 / 2 = 29.
int clientOfProject(qint64 projectId)  // 0-based client
{
    return projectId <= 60 ? int((projectId - 1) / 3) : 20 + int((projectId - 61) / 2);
}

bool billableProject(qint64 projectId)
{
    return projectId % 7 != 0;
}

// Is the billable time of client `c` in `month` already invoiced?
bool invoiced(int c, int month)
{
    return month < kMonths - 2 || (month == kMonths - 2 && (c + 1) % 2 == 0);
}

// An entry held in memory until its invoice has an id. The month is kept so that the billing pass
// and the insert can find the invoice without working out the date again.
struct GenEntry {
    qint64 startMs;
    int minutes;
    int projectId;
    int task;  // -1: no task text
    int month;
};

QString cacheFolder(StoreSize size)
{
    const QString name = size == StoreSize::TenYears ? QStringLiteral("ten-years") : QStringLiteral("million");
    // Named by the schema version too: a store cached by a build of another schema (another
    // branch sharing /tmp) would not open here.
    return QDir::temp().filePath(QStringLiteral("hourwell-bench/%1-g%2-s%3")
                                     .arg(name)
                                     .arg(kGeneratorVersion)
                                     .arg(Repo::kCurrentVersion));
}

} // namespace

// Local time on a Friday, so the store's last day is a working day with entries of its own.
QDateTime benchNow()
{
    return QDateTime(QDate(2025, 3, 14), QTime(15, 30));
}

qint64 generateBenchStore(StoreSize size, const QString &folder)
{
    // Creates the parent folders too, which the rename in benchStore depends on.
    QDir().mkpath(folder);
    auto repo = Repo::open(folder);
    sqlite3 *db = repo->db();
    // A fresh file nobody else reads yet: durability while writing it buys nothing.
    execScript(db, "PRAGMA synchronous = OFF");
    Rng rng(size == StoreSize::TenYears ? 20250314 : 1000000);

    const QDateTime now = benchNow();
    // Month 0 starts on 1 March 2015, 120 months before the month of benchNow(). monthOf numbers
    // months from here, and the invoice dates are derived from the same day.
    const QDate firstDay = QDate(now.date().year(), now.date().month(), 1).addMonths(-(kMonths - 1));
    auto monthOf = [&](QDate d) { return (d.year() - firstDay.year()) * 12 + d.month() - firstDay.month(); };

    // Weekdays before today; the entries are spread evenly over them.
    std::vector<QDate> days;
    for (QDate d = firstDay; d < now.date(); d = d.addDays(1)) {
        if (d.dayOfWeek() <= 5)
            days.push_back(d);
    }
    const qint64 target = size == StoreSize::TenYears ? qint64(days.size()) * kTenYearsPerDay : kMillion;

    std::vector<GenEntry> entries;
    entries.reserve(size_t(target) + 16);
    std::vector<int> active;
    // Appends up to `count` entries for one day, on projects of the clients active that month. A
    // valid `until` ends the day at the first entry that would finish after it; an invalid one
    // sets no limit.
    auto addDay = [&](QDate day, qint64 count, const QDateTime &until) {
        const int month = monthOf(day);
        active.clear();
        for (qint64 p = 1; p <= 80; ++p) {
            if (activeIn(clientOfProject(p), month))
                active.push_back(int(p));
        }
        const qint64 eight = QDateTime(day, QTime(8, 0)).toMSecsSinceEpoch();
        for (qint64 i = 0; i < count; ++i) {
            GenEntry e;
            // Whole minutes after 08:00. With eight a day the starts are 75 minutes apart (08:00,
            // 09:15, 10:30) and the longest entry is 74 minutes, so they do not overlap. In the
            // million store they do, at about 382 a day.
            e.startMs = eight + (i * 600 / count) * 60000;  // spread over 08:00-18:00
            e.minutes = 15 + rng.below(60);
            e.projectId = active[size_t(rng.below(int(active.size())))];
            // Roughly one entry in ten gets no task. The second draw happens only for the others,
            // so an entry uses three or four draws.
            e.task = rng.below(10) == 0 ? -1 : rng.below(int(std::size(kTasks)));
            e.month = month;
            if (until.isValid() && e.startMs + e.minutes * 60000ll > until.toMSecsSinceEpoch())
                break;
            entries.push_back(e);
        }
    };
    const qint64 dayCount = qint64(days.size());
    // The difference of two running totals shares out the division's remainder, and the counts add
    // up to exactly `target`. For example, 10 entries over 3 days become 3, 3 and 4.
    for (qint64 d = 0; d < dayCount; ++d)
        addDay(days[size_t(d)], target * (d + 1) / dayCount - target * d / dayCount, QDateTime());
    const QDateTime runningStart = now.addSecs(-kRunningMinutes * 60);
    // Today gets up to eight entries in both sizes, on top of `target`. They must end by 14:43,
    // when the running entry starts: the five starting from 08:00 to 13:00 fit whatever their
    // length, the one at 14:15 only if it lasts at most 28 minutes.
    addDay(now.date(), kTenYearsPerDay, runningStart);

    // One invoice per client and month with billable, invoiced time: its project minutes.
    std::map<std::pair<int, int>, std::map<int, qint64>> billed;  // (month, client) -> project -> minutes
    for (const GenEntry &e : entries) {
        const int c = clientOfProject(e.projectId);
        // The same condition decides below whether an entry gets an invoice id. The two must
        // agree, or entries would point at invoice 0 or be missing from their invoice's total.
        if (billableProject(e.projectId) && invoiced(c, e.month))
            billed[{e.month, c}][e.projectId] += e.minutes;
    }

    // A single transaction around all the inserts spares SQLite a commit for each row.
    Transaction tx(db);
    repo->setSetting(QStringLiteral("onboarded"), QStringLiteral("1"));
    repo->setSetting(QStringLiteral("biz_name"), QStringLiteral("Robin Example Design"));
    repo->setSetting(QStringLiteral("biz_address"), QStringLiteral("1 High Street\nBristol BS1 1AA"));
    repo->setSetting(QStringLiteral("biz_country"), QStringLiteral("GB"));
    repo->setSetting(QStringLiteral("biz_tax:VAT number"), QStringLiteral("GB123456789"));
    repo->setSetting(QStringLiteral("default_currency"), QStringLiteral("GBP"));
    repo->setSetting(QStringLiteral("default_tax"), QStringLiteral("20"));
    repo->setSetting(QStringLiteral("terms_days"), QStringLiteral("14"));

    {
        Stmt ins(db, "INSERT INTO clients (id, name, currency, address, pay_link, country, tax_info) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        for (int c = 0; c < kClients; ++c) {
            const ClientShape shape = clientShape(c);
            QMap<QString, QString> taxInfo;
            if (shape.country == QLatin1String("GB"))
                taxInfo.insert(QStringLiteral("VAT number"), QStringLiteral("GB%1").arg(100000000 + c * 7919));
            ins.bind(1, qint64(c + 1))
                .bind(2, QStringLiteral("%1 %2").arg(QString::fromUtf8(kClientFirst[c % 10]),
                                                     QString::fromUtf8(kClientLast[c / 10])))
                .bind(3, shape.currency)
                .bind(4, QStringLiteral("%1 Market Street\nSuite %2").arg(c + 3).arg(c * 11 % 97))
                .bind(5, c % 3 == 0 ? QStringLiteral("https://pay.example.com/%1").arg(c + 1) : QString())
                .bind(6, shape.country)
                .bind(7, Repo::encodeTaxInfo(taxInfo))
                .exec();
            ins.reset();
        }
    }
    // Indexed by project id, so slot 0 is unused. Non-billable projects keep a rate of 0.
    std::vector<qint64> rates(81, 0);
    {
        Stmt ins(db, "INSERT INTO projects (id, client_id, name, rate_minor, billable) VALUES (?1, ?2, ?3, ?4, ?5)");
        for (int p = 1; p <= 80; ++p) {
            const int c = clientOfProject(p);
            const bool billable = billableProject(p);
            // Rates are in minor units and the yen has none, hence its own base: 8000 to 15500 for
            // JPY, 5000 to 12500 (50.00 to 125.00) for the others, in steps of 500.
            const qint64 base = clientShape(c).currency == QLatin1String("JPY") ? 8000 : 5000;
            rates[size_t(p)] = billable ? base + rng.below(16) * 500 : 0;
            ins.bind(1, qint64(p))
                .bind(2, qint64(c + 1))
                .bind(3, QString::fromUtf8(kProjectNames[(p * 5) % std::size(kProjectNames)]))
                .bind(4, rates[size_t(p)])
                .bind(5, qint64(billable ? 1 : 0))
                .exec();
            ins.reset();
        }
    }

    // 0 means no invoice for that month and client.
    std::vector<qint64> invoiceOf(size_t(kMonths * kClients), 0);  // month * kClients + client -> id
    QString lastNumber;
    {
        Stmt inv(db, "INSERT INTO invoices (id, number, client_id, issued_ms, due_ms, currency, tax_bp, subtotal, "
                     "tax, total, pay_link, notes, paid_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
        Stmt line(db, "INSERT INTO invoice_lines (invoice_id, description, minutes, rate_minor) VALUES (?1, ?2, ?3, ?4)");
        qint64 id = 0;
        // The map is ordered by month, then client, so ids and numbers rise with the issue date
        // and the last one assigned is the newest.
        for (const auto &[key, projects] : billed) {
            const auto [month, c] = key;
            const ClientShape shape = clientShape(c);
            // Issued on the first day of the month after the work. The 14 days to the due date
            // match the terms_days setting.
            const QDate issuedDay = firstDay.addMonths(month + 1);
            const QDateTime issued = issuedDay.startOfDay();
            const QDateTime due = issuedDay.addDays(14).startOfDay();
            std::optional<QDateTime> paid;
            // Work up to month 117 is paid, 5 to 30 days after issue, so some payments come after
            // the due date. At benchNow() the invoices for month 118 (due 15 February) are overdue
            // and those for month 119 (due 15 March) are open but not yet due.
            if (month < kMonths - 3)
                paid = QDateTime(issuedDay.addDays(5 + rng.below(26)), QTime(10, 0));

            // Lines in project-name order, as the program writes them.
            std::multimap<QString, std::pair<int, qint64>> lines;
            // Must use the same name formula as the projects insert, so that a line's description
            // equals its project's name.
            for (const auto &[projectId, minutes] : projects)
                lines.emplace(QString::fromUtf8(kProjectNames[(projectId * 5) % std::size(kProjectNames)]),
                              std::pair(projectId, minutes));
            qint64 subtotal = 0;
            // Each line is rounded before it is added, so the subtotal equals the sum of the
            // rounded lines. 90 minutes at 7500 give 11250; tax at 1900 basis points is 2137.5,
            // which llround takes to 2138.
            for (const auto &[name, pm] : lines)
                subtotal += std::llround(double(pm.second) * double(rates[size_t(pm.first)]) / 60.0);
            const qint64 tax = std::llround(double(subtotal * shape.taxBp) / 10000.0);

            ++id;
            // The counter does not restart with the year; the id is padded to four digits, so the
            // first invoice, issued in April 2015, is 2015-0001.
            lastNumber = QStringLiteral("%1-%2").arg(issuedDay.year()).arg(id, 4, 10, QLatin1Char('0'));
            inv.bind(1, id)
                .bind(2, lastNumber)
                .bind(3, qint64(c + 1))
                .bind(4, issued)
                .bind(5, due)
                .bind(6, shape.currency)
                .bind(7, shape.taxBp)
                .bind(8, subtotal)
                .bind(9, tax)
                .bind(10, subtotal + tax)
                .bind(11, c % 3 == 0 ? QStringLiteral("https://pay.example.com/%1").arg(c + 1) : QString())
                .bind(12, id % 5 == 0 ? QStringLiteral("Thank you for your business.") : QString())
                .bind(13, paid)
                .exec();
            inv.reset();
            for (const auto &[name, pm] : lines) {
                line.bind(1, id).bind(2, name).bind(3, pm.second).bind(4, rates[size_t(pm.first)]).exec();
                line.reset();
            }
            invoiceOf[size_t(month * kClients + c)] = id;
        }
    }
    repo->setSetting(QStringLiteral("last_invoice_number"), lastNumber);

    {
        Stmt ins(db, "INSERT INTO entries (project_id, task, start_ms, minutes, invoice_id, source) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        const QString noTask;
        std::vector<QString> tasks;
        for (const char *t : kTasks)
            tasks.push_back(QString::fromUtf8(t));
        const int importedMonths = 36;  // the first three years came from Harvest
        qint64 n = 0;
        for (const GenEntry &e : entries) {
            const int c = clientOfProject(e.projectId);
            ins.bind(1, qint64(e.projectId))
                .bind(2, e.task < 0 ? noTask : tasks[size_t(e.task)])
                .bind(3, e.startMs)
                .bind(4, qint64(e.minutes));
            if (billableProject(e.projectId) && invoiced(c, e.month))
                ins.bind(5, invoiceOf[size_t(e.month * kClients + c)]);
            else
                ins.bindNull(5);
            // The key holds a counter in 12 hexadecimal digits, so each imported entry has its
            // own: the tenth is harvest:00000000000a#1.
            if (e.month < importedMonths)
                ins.bind(6, QStringLiteral("harvest:%1#1").arg(++n, 12, 16, QLatin1Char('0')));
            else
                ins.bindNull(6);
            ins.exec();
            ins.reset();
        }
    }

    // The running entry, on a project of a client active now.
    const qint64 runningProject = 79;
    // The minutes column is left out, which is what marks the entry as running; window_bench
    // removes it by looking for NULL minutes.
    Stmt(db, "INSERT INTO entries (project_id, task, start_ms) VALUES (?1, 'Implementation', ?2)")
        .bind(1, runningProject)
        .bind(2, runningStart)
        .exec();
    repo->setSetting(QStringLiteral("last_project"), QString::number(runningProject));
    tx.commit();
    // Plus one for the running entry, which is not in `entries`.
    return qint64(entries.size()) + 1;
}

QString benchStore(StoreSize size)
{
    const QString folder = cacheFolder(size);
    if (QFileInfo::exists(Repo::databasePath(folder))) {
        // Let the program bring a cached store up to what it adds on open (indexes, say), so
        // copies of it measure the steady state rather than that one-time work.
        Repo::open(folder);
        return folder;
    }

    // Generate beside the cache and move into place, so a half-written store is never reused and
    // two programs generating at once do not clash.
    const QString temp = folder + QStringLiteral(".tmp-%1").arg(QCoreApplication::applicationPid());
    // Clears what an interrupted run with the same process id may have left behind.
    QDir(temp).removeRecursively();
    generateBenchStore(size, temp);
    if (!QDir().rename(temp, folder))
        QDir(temp).removeRecursively();  // another program was first; its store is the same
    // A failed rename is fine if another program's store is there; this check tells that case from
    // a real failure.
    if (!QFileInfo::exists(Repo::databasePath(folder)))
        throw std::runtime_error("cannot create the benchmark store in " + folder.toStdString());
    return folder;
}

QString copyBenchStore(StoreSize size, const QString &destFolder)
{
    const QString source = Repo::databasePath(benchStore(size));
    QDir().mkpath(destFolder);
    const QString target = Repo::databasePath(destFolder);
    // QFile::copy refuses to overwrite an existing file.
    QFile::remove(target);
    if (!QFile::copy(source, target))
        throw std::runtime_error("cannot copy the benchmark store to " + target.toStdString());
    // Callers write to their copy, so its owner needs write access whatever the mode of the cached
    // file.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return destFolder;
}
