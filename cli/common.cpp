/*
 * Turns a verb's words into checked values, opens the data folder, and shapes what comes back for
 * output. Args sorts the words once into positionals, options and flags; its readers note each
 * name they are asked for, so done() can name whatever is left and has to come after the last
 * reader. Bad input leaves as a Failure, whose code becomes the program's exit code. Store takes
 * the lock, when writing, before it touches the database, and holds it until the Repo is closed.
 * The json overloads build the documents that print() writes under --json.
 */
#include "cli/cli.h"

#include "core/clock.h"
#include "core/units.h"
#include "documents/invoice_pdf.h"
#include "store/file_identity.h"

#include <QDir>
#include <QJsonDocument>
#include <QTextStream>
#include <cstdio>

namespace cli {

// Throws, so a caller may dereference an optional right after the check that calls this. It undoes
// nothing: exit code 1 promises that nothing was written, so call it before the first write.
void refuse(const QString &message)
{
    throw Failure(Refused, message);
}

void usage(const QString &message)
{
    throw Failure(Usage, message);
}

// `flags` lists the names that take no value. With "--rate 85 Website", rate is not among them, so
// 85 becomes its value and Website a positional; were rate listed, 85 would be a positional too.
Args::Args(const QStringList &words, const QStringList &flags)
{
    for (int i = 0; i < words.size(); ++i) {
        const QString &w = words.at(i);
        // A bare "--" ends the options: what follows is positional even with leading dashes, as in
        // "business set name -- --Acme".
        if (w == QLatin1String("--")) {
            m_positionals << words.mid(i + 1);
            break;
        }
        // Only two dashes mark an option, so "-5" stays a positional.
        if (!w.startsWith(QLatin1String("--")) || w.size() == 2) {
            m_positionals << w;
            continue;
        }
        QString name = w.mid(2);
        // Split at the first '=' only: "--tax-id=VAT=GB123" gives the option tax-id with the value
        // "VAT=GB123".
        if (const qsizetype eq = name.indexOf(u'='); eq > 0) {
            m_options.insert(name.left(eq), name.mid(eq + 1));
            continue;
        }
        if (flags.contains(name)) {
            m_flags.insert(name);
            continue;
        }
        // The next word is taken as the value whatever it looks like, dashes included; only the
        // end of the words makes it missing.
        if (i + 1 >= words.size())
            usage(QStringLiteral("--%1 needs a value.").arg(name));
        m_options.insert(name, words.at(++i));
    }
}

// Removes what it returns, so a verb's calls must follow the order of the words on the command
// line.
QString Args::take(const QString &what)
{
    if (m_positionals.isEmpty())
        usage(QStringLiteral("Missing %1.").arg(what));
    return m_positionals.takeFirst();
}

std::optional<QString> Args::takeOptional()
{
    if (m_positionals.isEmpty())
        return std::nullopt;
    return m_positionals.takeFirst();
}

std::optional<QString> Args::value(const QString &option)
{
    // Noted even when the option is absent: done() asks which names the verb knows, not which were
    // given.
    m_read.insert(option);
    const QStringList all = m_options.values(option);
    if (all.isEmpty())
        return std::nullopt;
    // A single-valued option given twice is an error rather than a silent choice; values() is the
    // reader for those that may repeat.
    if (all.size() > 1)
        usage(QStringLiteral("--%1 is given more than once.").arg(option));
    return all.first();
}

QString Args::required(const QString &option)
{
    const std::optional<QString> v = value(option);
    if (!v)
        usage(QStringLiteral("--%1 is required.").arg(option));
    return *v;
}

// Gives the values in command-line order, so a caller that applies them one by one lets the last
// of two win.
QStringList Args::values(const QString &option)
{
    m_read.insert(option);
    QStringList all = m_options.values(option);
    std::reverse(all.begin(), all.end());  // QMultiMap keeps the latest first
    return all;
}

bool Args::flag(const QString &option)
{
    m_read.insert(option);
    return m_flags.contains(option);
}

// Verbs call this before they write, so a mistyped option stops the command instead of being
// dropped from a change already made.
void Args::done() const
{
    if (!m_positionals.isEmpty())
        usage(QStringLiteral("Unexpected argument: %1").arg(m_positionals.first()));
    for (auto it = m_options.cbegin(); it != m_options.cend(); ++it)
        if (!m_read.contains(it.key()))
            usage(QStringLiteral("Unknown option: --%1").arg(it.key()));
    for (const QString &f : m_flags)
        if (!m_read.contains(f))
            usage(QStringLiteral("Unknown option: --%1").arg(f));
}

// A missing id is a usage error from take() (exit 2); one that does not parse is a refusal from
// idOf() (exit 1).
qint64 Args::id(const QString &what)
{
    return idOf(take(what), what);
}

qint64 Args::idOf(const QString &text, const QString &what)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    // Ids start at 1: "0", "-3", "12a" and a number too large for 64 bits are all refused.
    if (!ok || n < 1)
        refuse(QStringLiteral("%1: \u201c%2\u201d is not an id.").arg(what, text));
    return n;
}

QDate Args::date(const QString &text, const QString &what)
{
    const QDate d = QDate::fromString(text.trimmed(), Qt::ISODate);
    if (!d.isValid())
        refuse(QStringLiteral("%1: \u201c%2\u201d is not a date (YYYY-MM-DD).").arg(what, text));
    return d;
}

QDateTime Args::dateTime(const QString &text, const QString &what)
{
    const QString t = text.trimmed();
    QDateTime at = QDateTime::fromString(t, Qt::ISODate);
    if (!at.isValid())
        at = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!at.isValid())
        refuse(QStringLiteral("%1: \u201c%2\u201d is not a date and time (YYYY-MM-DDTHH:MM).").arg(what, text));
    // Text with an offset or a Z is moved to local time here; text without one was read as local
    // already.
    return at.toLocalTime();
}

int Args::duration(const QString &text, const QString &what)
{
    const std::optional<int> m = parseDuration(text);
    if (!m)
        refuse(QStringLiteral("%1: \u201c%2\u201d is not a time (1:30 or 1.5).").arg(what, text));
    return *m;
}

// The result is in the currency's minor units, so the caller must know the currency first. The
// range is the caller's matter: projectOptions turns a negative rate away itself.
qint64 Args::money(const QString &text, const QString &currency, const QString &what)
{
    const std::optional<qint64> m = parseMoney(text, currency);
    if (!m)
        refuse(QStringLiteral("%1: \u201c%2\u201d is not an amount in %3.").arg(what, text, currency));
    return *m;
}

Store::Store(const QString &folder, bool write) : m_folder(folder)
{
    // The folder comes first, since the lock file and the database are both created inside it.
    if (!QDir().mkpath(folder))
        throw Failure(Unusable, QStringLiteral("The data folder %1 cannot be created.").arg(QDir::toNativeSeparators(folder)));
    if (write) {
        // The window's own lock: while it runs, changes are made there.
        m_lock = std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral("hourwell.lock")));
        m_lock->setStaleLockTime(0);  // only a lock whose process is gone is stale
        // A timeout of 0 means no waiting: the command fails at once. LockFailedError says another
        // process holds the lock; other errors, such as missing permission, get the second message
        // but the same exit code.
        if (!m_lock->tryLock(0)) {
            if (m_lock->error() == QLockFile::LockFailedError)
                throw Failure(Locked, QStringLiteral("Hourwell is open: make this change there, or close it first."));
            throw Failure(Locked, QStringLiteral("The data folder\u2019s lock cannot be taken: %1")
                                      .arg(QDir::toNativeSeparators(m_lock->fileName())));
        }
    }
    // Asked before the open, because afterwards a new data file could not be told from an old one.
    const bool fresh = !QFileInfo::exists(Repo::databasePath(folder));
    try {
        // Only under the lock: both steps move files beside the database, which a reader may share
        // with a running window. They must precede Repo::open, which could otherwise apply a log
        // that belongs to another copy. The notice goes to stderr to keep standard output to the
        // JSON document.
        if (write) {
            Repo::removeRestoreLeftovers(folder);
            if (const std::optional<QString> aside =
                    setAsideForeignLog(Repo::databasePath(folder), Clock::now().toMSecsSinceEpoch()))
                std::fprintf(stderr, "%s\n",
                             qPrintable(QStringLiteral("Changes left beside the data file belonged to another copy of "
                                                       "it, so they were set aside, not applied: %1")
                                            .arg(QDir::toNativeSeparators(*aside))));
        }
        m_repo = Repo::open(folder, write ? kWorkerBusyTimeoutMs : kUiBusyTimeoutMs);
    } catch (const std::exception &e) {
        throw Failure(Unusable, QStringLiteral("The data file cannot be opened: %1\n\nData folder: %2")
                                    .arg(QString::fromUtf8(e.what()), QDir::toNativeSeparators(folder)));
    }
    // The day's copy, as the window makes it shortly after its start.
    if (write || fresh) {
        // A failed copy is reported and no more: the verb still runs and its exit code is
        // unaffected.
        try {
            Repo::copyDatabase(m_repo->path(), Repo::backupPath(folder));
        } catch (const std::exception &e) {
            std::fprintf(stderr, "The day\u2019s copy could not be made: %s\n", e.what());
        }
    }
}

// The Repo is closed here, before the members go. m_repo is declared after m_lock and so destroyed
// before it, which makes the lock the last thing released; keep that order.
Store::~Store()
{
    if (m_repo)
        m_repo->close();
}

void print(const Context &ctx, const QJsonValue &json, const QStringList &text)
{
    if (ctx.json) {
        // A value that is neither array nor object prints as an empty object, so verbs pass one of
        // the two.
        const QByteArray doc = json.isArray() ? QJsonDocument(json.toArray()).toJson(QJsonDocument::Indented)
                                              : QJsonDocument(json.toObject()).toJson(QJsonDocument::Indented);
        std::fwrite(doc.constData(), 1, size_t(doc.size()), stdout);
        return;
    }
    for (const QString &line : text) {
        const QByteArray bytes = line.toUtf8();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        std::fputc('\n', stdout);
    }
}

QString decimal(qint64 minor, const QString &currency)
{
    return moneyInput(minor, currency);  // "1234.50": the same digits the money fields show
}

QString isoDate(const QDateTime &at)
{
    // The local day can differ from the UTC one: 23:30 UTC on 12 March is 13 March at UTC+1.
    return at.toLocalTime().date().toString(Qt::ISODate);
}

QString isoInstant(const QDateTime &at)
{
    return at.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QJsonObject json(const Client &c)
{
    QJsonObject tax;
    for (auto it = c.taxInfo.cbegin(); it != c.taxInfo.cend(); ++it)
        tax.insert(it.key(), it.value());
    return {{"id", c.id},
            {"name", c.name},
            {"currency", c.currency},
            {"country", c.country},
            {"countryIso", c.countryIso},
            {"address", c.address},
            {"payLink", c.payLink},
            {"taxIds", tax},
            {"street", c.street},
            {"postCode", c.postCode},
            {"city", c.city},
            {"endpointScheme", c.endpointScheme},
            {"endpointId", c.endpointId},
            {"buyerReference", c.buyerReference},
            {"eInvoiceFormat", c.eInvoiceFormat},
            {"archived", c.archived}};
}

QJsonObject json(const Project &p)
{
    // The rate goes out as a decimal string, not a JSON number, so no reader rounds it through
    // floating point.
    return {{"id", p.id},
            {"clientId", p.clientId},
            {"client", p.clientName},
            {"name", p.name},
            {"rate", decimal(p.rateMinor, p.currency)},
            {"currency", p.currency},
            {"billable", p.billable},
            {"archived", p.archived}};
}

QJsonObject json(const Entry &e)
{
    QJsonObject o{{"id", e.id}, {"projectId", e.projectId}, {"task", e.task}, {"start", isoInstant(e.start)},
                  {"running", e.running()}, {"billed", e.billed()}};
    // Without minutes the keys "minutes" and "end" are left out, not set to null; end() is
    // dereferenced only when minutes are there.
    if (e.minutes) {
        o.insert("minutes", *e.minutes);
        o.insert("end", isoInstant(*e.end()));
    }
    if (e.invoiceId)
        o.insert("invoiceId", *e.invoiceId);
    return o;
}

QJsonObject json(const Invoice &i)
{
    // "paid" is present on each invoice: a date once paid, null until then.
    QJsonObject o{{"id", i.id},
                  {"number", i.number},
                  {"clientId", i.clientId},
                  {"client", i.clientName},
                  {"currency", i.currency},
                  {"issued", isoDate(i.issued)},
                  {"due", isoDate(i.due)},
                  {"subtotal", decimal(i.subtotal, i.currency)},
                  {"taxRate", percentText(i.taxBp)},
                  {"tax", decimal(i.tax, i.currency)},
                  {"total", decimal(i.total, i.currency)},
                  {"paid", i.paid ? QJsonValue(isoDate(*i.paid)) : QJsonValue()}};
    return o;
}

QJsonObject json(const InvoiceLine &l, const QString &currency)
{
    // The amount is worked out here from minutes and rate, whereas an invoice's totals are read
    // from its own fields.
    return {{"description", l.description},
            {"minutes", l.minutes},
            {"rate", decimal(l.rateMinor, currency)},
            {"amount", decimal(amountFor(l.minutes, l.rateMinor), currency)}};
}

}  // namespace cli
