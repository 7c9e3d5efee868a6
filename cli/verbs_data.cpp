// The business, the settings, and the data file as a whole: import, export, backup, restore.

#include "cli/cli.h"

#include "core/country.h"
#include "core/einvoice_format.h"
#include "core/harvest_summary.h"
#include "core/invoice_math.h"
#include "core/units.h"
#include "documents/time_export.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace cli {
namespace {

// Tax and bank details become objects keyed by label. The currency is not part of SellerIdentity,
// hence the extra Repo argument. Both "business show" and "business set" answer with this
// document.
QJsonObject businessJson(const SellerIdentity &s, Repo &repo)
{
    QJsonObject tax, bank;
    for (auto it = s.tax.cbegin(); it != s.tax.cend(); ++it)
        tax.insert(it.key(), it.value());
    for (auto it = s.bank.cbegin(); it != s.bank.cend(); ++it)
        bank.insert(it.key(), it.value());
    return {{"name", s.name},
            {"country", s.country.code},
            {"countryName", s.country.name},
            {"countryIso", s.countryIso},
            {"currency", repo.get(settings::DefaultCurrency)},
            {"address", s.address},
            {"tax", tax},
            {"taxOther", s.freeTax},
            {"bank", bank},
            {"bankOther", s.freeBank},
            {"street", s.street},
            {"postCode", s.postCode},
            {"city", s.city},
            {"contactName", s.contactName},
            {"contactPhone", s.contactPhone},
            {"contactEmail", s.contactEmail},
            {"endpointScheme", s.endpointScheme},
            {"endpointId", s.endpointId}};
}

void businessShow(Context &ctx)
{
    ctx.args.done();
    Repo &repo = ctx.reader();
    const SellerIdentity s = repo.seller();
    // "(no name)" is for the text only; the JSON gives the name as it is, empty included.
    QStringList text{s.name.isEmpty() ? QStringLiteral("(no name)") : s.name, s.country.name};
    if (!s.address.isEmpty())
        text << s.address;
    text << s.taxLines();
    // A bank line without a label is printed as its bare value, with no colon before it.
    for (const auto &[label, value] : s.bankLines())
        text << (label.isEmpty() ? value : label + QStringLiteral(": ") + value);
    print(ctx, businessJson(s, repo), text);
}

// The fields of the business details pages, by the names the command line gives them.
void businessSet(Context &ctx)
{
    // Field and value are two positionals, so a value with spaces must be quoted as one word. Both
    // are taken before the store opens: a missing one costs no lock.
    const QString field = ctx.args.take(QStringLiteral("the field"));
    const QString value = ctx.args.take(QStringLiteral("the value")).trimmed();
    ctx.args.done();
    Repo &repo = ctx.writer();
    // The country as stored now decides which tax: and bank: labels are accepted, so set the
    // country before its fields.
    const Country &country = countryOf(repo.get(settings::BizCountry));
    // The fields saved as trimmed text with no further check. Another such field needs a row here
    // and its name in the usage message below; one with a rule needs its own branch.
    const QHash<QString, settings::Text> plain{
        {"name", settings::BizName},           {"address", settings::BizAddress},
        {"tax-other", settings::BizTaxFree},   {"bank-other", settings::BizBankFree},
        {"street", settings::BizStreet},       {"post-code", settings::BizPostCode},
        {"city", settings::BizCity},           {"contact-name", settings::BizContactName},
        {"contact-phone", settings::BizContactPhone}, {"contact-email", settings::BizContactEmail}};
    if (plain.contains(field)) {
        repo.set(plain.value(field), value);
    } else if (field == QLatin1String("country")) {
        const QString code = value.toUpper();
        // As for a client's country, a different code coming back means the list does not have
        // this one. The branch writes the country alone and leaves tax and bank fields to their
        // own commands.
        if (countryOf(code).code != code)
            refuse(QStringLiteral("country: %1 is not a country of the list.").arg(value));
        repo.set(settings::BizCountry, code);
    } else if (field == QLatin1String("country-iso")) {
        repo.set(settings::BizCountryIso, value.toUpper());
    } else if (field == QLatin1String("currency")) {
        const QString code = value.toUpper();
        // Only the length is checked, not whether the code is on the offered list.
        if (code.size() != 3)
            refuse(QStringLiteral("currency: %1 is not a currency code.").arg(value));
        repo.set(settings::DefaultCurrency, code);
    } else if (field == QLatin1String("endpoint")) {
        const qsizetype colon = value.indexOf(u':');
        // "0208:0403170701" gives scheme 0208 and the rest as id. Unlike a client's --endpoint, a
        // value without a scheme is not refused here: it becomes the id with an empty scheme, and
        // endpointProblem judges the pair.
        const QString scheme = colon > 0 ? value.left(colon).trimmed() : QString();
        const QString id = colon > 0 ? value.mid(colon + 1).trimmed() : value;
        if (const QString problem = einvoice::endpointProblem(scheme, id); !problem.isEmpty())
            refuse(QStringLiteral("endpoint: %1").arg(problem));
        // Scheme and id are two settings; both are written only after the pair has passed, so a
        // refused value leaves the old pair in place.
        repo.set(settings::BizEndpointScheme, scheme);
        repo.set(settings::BizEndpointId, id);
    } else if (field.startsWith(QLatin1String("tax:")) || field.startsWith(QLatin1String("bank:"))) {
        const bool tax = field.startsWith(QLatin1String("tax:"));
        // The prefix lengths are 4 and 5: "tax:VAT" leaves VAT and "bank:IBAN" leaves IBAN. The
        // label must match the country's spelling exactly, case included.
        const QString label = field.mid(tax ? 4 : 5);
        const QStringList labels = tax ? country.taxLabels : country.bankLabels;
        if (!labels.contains(label))
            refuse(QStringLiteral("%1: not a field of %2 (%3).").arg(field, country.name, labels.join(QStringLiteral(", "))));
        repo.set(tax ? settings::BizTax : settings::BizBank, label, value);
    } else {
        usage(QStringLiteral("Unknown field: %1 (name, address, country, country-iso, currency, tax:LABEL, "
                             "tax-other, bank:LABEL, bank-other, street, post-code, city, contact-name, "
                             "contact-phone, contact-email, endpoint)").arg(field));
    }
    // The seller is read again after the write, so the answer shows what is now stored.
    print(ctx, businessJson(repo.seller(), repo), {QStringLiteral("Saved %1.").arg(field)});
}

// The settings a user may read and change here, with the check each value passes.
struct SettingRow {
    // A borrowed pointer to the key's own name, which is also the name the user types; it has to
    // outlive the row.
    const char *name;
    // Gives the value as text whatever its stored type, so the get and set verbs can print each
    // row the same way.
    std::function<QString(Repo &)> get;
    std::function<void(Repo &, const QString &)> set;  // empty: read only
};

// The one table behind "settings get" and "settings set": a setting that is not here cannot be
// read or changed by them. Its order is the order of the text listing.
QList<SettingRow> settingRows()
{
    // Builds the row of an on/off setting. The key is captured by copy because the row's functions
    // are called after this lambda has returned. Only a bare "1" or "0" passes; the value is not
    // trimmed.
    const auto flag = [](const settings::Flag &key) {
        return SettingRow{key.name, [key](Repo &r) { return r.get(key) ? QStringLiteral("1") : QStringLiteral("0"); },
                          [key](Repo &r, const QString &v) {
                              if (v != QLatin1String("0") && v != QLatin1String("1"))
                                  refuse(QStringLiteral("%1: give 1 or 0.").arg(QLatin1String(key.name)));
                              r.set(key, v == QLatin1String("1"));
                          }};
    };
    return {
        {settings::DefaultTax.name, [](Repo &r) { return r.get(settings::DefaultTax); },
         [](Repo &r, const QString &v) {
             // The parse serves as a check only; what is stored is the trimmed text as typed, not
             // the parsed rate.
             if (!parsePercent(v))
                 refuse(QStringLiteral("default_tax: \u201c%1\u201d is not a tax rate.").arg(v));
             r.set(settings::DefaultTax, v.trimmed());
         }},
        {settings::TermsDays.name, [](Repo &r) { return QString::number(r.get(settings::TermsDays)); },
         [](Repo &r, const QString &v) {
             bool ok = false;
             const int days = v.trimmed().toInt(&ok);
             // Both ends are allowed: 0 and 365 pass, while -1, 366 and "14.5" are refused.
             if (!ok || days < 0 || days > 365)
                 refuse(QStringLiteral("terms_days: whole days from 0 to 365."));
             r.set(settings::TermsDays, days);
         }},
        {settings::DefaultCurrency.name, [](Repo &r) { return r.get(settings::DefaultCurrency); },
         [](Repo &r, const QString &v) {
             if (v.trimmed().size() != 3)
                 refuse(QStringLiteral("default_currency: \u201c%1\u201d is not a currency code.").arg(v));
             r.set(settings::DefaultCurrency, v.trimmed().toUpper());
         }},
        {settings::AttachFacturX.name,
         [](Repo &r) {
             // Three states: an empty text means the user never chose, which a plain get() would
             // not show. The setter is borrowed from the flag row, so it can store 1 or 0 but not
             // return to the unset state.
             const std::optional<bool> v = r.stored(settings::AttachFacturX);
             return v ? (*v ? QStringLiteral("1") : QStringLiteral("0")) : QString();
         },
         flag(settings::AttachFacturX).set},
        flag(settings::Tray),
        {settings::AwayMinutes.name, [](Repo &r) { return QString::number(r.get(settings::AwayMinutes)); },
         [](Repo &r, const QString &v) {
             bool ok = false;
             const int minutes = v.trimmed().toInt(&ok);
             // 0 is accepted as off, so the lower bound is 0 although the message speaks of
             // minutes from 1.
             if (!ok || minutes < 0 || minutes > 240)
                 refuse(QStringLiteral("away_minutes: whole minutes from 1 to 240, or 0 for off."));
             r.set(settings::AwayMinutes, minutes);
         }},
        {settings::GlobalShortcut.name, [](Repo &r) { return r.get(settings::GlobalShortcut); }, {}},
        {settings::LastInvoiceNumber.name, [](Repo &r) { return r.get(settings::LastInvoiceNumber); }, {}},
    };
}

// Without a key each row is listed as "name = value". With one, the text is the bare value, which
// is handy in a script; the JSON stays an object with the name in both cases.
void settingsGet(Context &ctx)
{
    const std::optional<QString> key = ctx.args.takeOptional();
    ctx.args.done();
    Repo &repo = ctx.reader();
    QJsonObject out;
    QStringList text;
    bool found = false;
    for (const SettingRow &row : settingRows()) {
        if (key && *key != QLatin1String(row.name))
            continue;
        found = true;
        const QString value = row.get(repo);
        out.insert(QLatin1String(row.name), value);
        text << (key ? value : QStringLiteral("%1 = %2").arg(QLatin1String(row.name), value));
    }
    // Reached only when a key was given, because without one each row of the table counts as
    // found; `key` therefore holds a value here.
    if (!found)
        refuse(QStringLiteral("No setting %1.").arg(*key));
    print(ctx, out, text);
}

void settingsSet(Context &ctx)
{
    const QString key = ctx.args.take(QStringLiteral("the setting's key"));
    const QString value = ctx.args.take(QStringLiteral("the value"));
    ctx.args.done();
    for (const SettingRow &row : settingRows()) {
        if (key != QLatin1String(row.name))
            continue;
        // Checked before writer() is called, so a read-only key is refused without taking the
        // lock, even while the window is open. An unknown key falls out of the loop in the same
        // way.
        if (!row.set)
            refuse(QStringLiteral("%1 is changed by the program itself, not set by hand.").arg(key));
        Repo &repo = ctx.writer();
        // Stores the value or throws a refusal, so the answer below is printed only after a
        // change. It is read back because a setter may alter the text: "eur" is saved as "EUR".
        row.set(repo, value);
        print(ctx, QJsonObject{{key, row.get(repo)}}, {QStringLiteral("%1 = %2").arg(key, row.get(repo))});
        return;
    }
    refuse(QStringLiteral("No setting %1.").arg(key));
}

void importHarvest(Context &ctx)
{
    const QString file = ctx.args.take(QStringLiteral("the CSV file"));
    const bool dryRun = ctx.args.flag(QStringLiteral("dry-run"));
    ctx.args.done();
    QFile f(file);
    // The file is opened and read before the store, so an unreadable one is refused without
    // touching the data or the lock.
    if (!f.open(QIODevice::ReadOnly))
        refuse(QStringLiteral("%1 can\u2019t be read: %2").arg(file, f.errorString()));
    const QByteArray bytes = f.readAll();
    // A dry run only reads and so works while the window is open; a real import takes the lock
    // before anything is compared.
    Repo &repo = dryRun ? ctx.reader() : ctx.writer();
    // The stored default currency is handed to the parser, with a fixed fallback for a store that
    // has none.
    const HarvestParse parse =
        parseHarvestFile(bytes, repo.get(settings::DefaultCurrency, QLatin1String(settings::kImportCurrencyFallback)));
    QJsonObject out{{"entries", int(parse.rows.size())},
                    {"clients", int(parse.clients().size())},
                    {"projects", int(parse.projects().size())},
                    {"minutes", parse.minutes()},
                    {"skipped", parse.skipped}};
    QJsonArray skips;
    for (const QString &line : harvestSkipLines(parse))
        skips.append(line);
    out.insert("skips", skips);
    // The text shows whole hours, rounded down: 125 minutes print as 2h, while the JSON keeps 125.
    QStringList text{QStringLiteral("%1 entries, %2 clients, %3 projects, %4h")
                         .arg(parse.rows.size())
                         .arg(parse.clients().size())
                         .arg(parse.projects().size())
                         .arg(parse.minutes() / 60)};
    text << harvestSkipLines(parse);
    // Stops here, before the comparison and the copy, so a file that cannot be imported leaves no
    // copy behind. The summary gathered so far is not printed; the user sees the problem alone.
    if (const QString problem = harvestProblem(parse); !problem.isEmpty())
        refuse(problem);
    const ImportOverlap overlap = repo.importOverlap(parse.rows);
    out.insert("alreadyHere", overlap.present);
    if (overlap.present > 0)
        text << QStringLiteral("%1 of %2 rows are already here and will be skipped.").arg(overlap.present).arg(parse.rows.size());
    // Up to this point nothing was imported; a dry run ends with the same counts a real import
    // starts from.
    if (dryRun) {
        out.insert("imported", false);
        print(ctx, out, text);
        return;
    }
    // The copy must come first: if it throws, the import below is not reached, and main reports
    // that nothing was changed.
    const QString copy = repo.backup(ctx.folder, QStringLiteral("pre-import"));
    const ImportResult result = repo.importHarvest(parse.rows);
    out.insert("imported", true);
    // These counts come from the import itself, while "alreadyHere" is the comparison made before
    // it.
    out.insert("inserted", result.inserted);
    out.insert("duplicates", result.duplicates);
    out.insert("newClients", result.newClients);
    out.insert("newProjects", result.newProjects);
    out.insert("copyBefore", QDir::toNativeSeparators(copy));
    text << QStringLiteral("Imported %1 entries (%2 already here). The data as it was is kept in %3")
                .arg(result.inserted)
                .arg(result.duplicates)
                .arg(QDir::toNativeSeparators(copy));
    print(ctx, out, text);
}

void exportEntries(Context &ctx)
{
    const QString file = ctx.args.take(QStringLiteral("the CSV file"));
    ctx.args.done();
    // The rows are fetched outside the try, so a failure to open the store keeps its own exit code
    // instead of being reported as a file that cannot be written.
    const QList<ExportRow> rows = ctx.reader().exportRows();
    try {
        timeexport::write(rows, file);
    } catch (const std::runtime_error &e) {
        refuse(QStringLiteral("%1 can\u2019t be written: %2").arg(file, QString::fromUtf8(e.what())));
    }
    print(ctx, QJsonObject{{"file", file}, {"entries", int(rows.size())}},
          {QStringLiteral("Exported %1 entries to %2").arg(rows.size()).arg(file)});
}

void backup(Context &ctx)
{
    const std::optional<QString> file = ctx.args.takeOptional();
    ctx.args.done();
    // Opened outside the try on purpose: Failure is itself a runtime_error, and caught below, an
    // unusable store would end with exit 1 instead of 4. Reading is enough, so a backup can be
    // made while the window runs.
    Repo &repo = ctx.reader();
    QString copy;
    try {
        // A given FILE is where the copy goes; without one the Repo picks the place under the data
        // folder.
        copy = file ? Repo::copyDatabase(repo.path(), *file) : repo.backup(ctx.folder);
    } catch (const std::runtime_error &e) {
        refuse(QString::fromUtf8(e.what()));
    }
    print(ctx, QJsonObject{{"file", QDir::toNativeSeparators(copy)}},
          {QStringLiteral("Backed up to %1").arg(QDir::toNativeSeparators(copy))});
}

void restore(Context &ctx)
{
    const QString file = ctx.args.take(QStringLiteral("the backup file"));
    const bool yes = ctx.args.flag(QStringLiteral("yes"));
    ctx.args.done();
    // A usage error, not a refusal, and raised before writer(), so a forgotten --yes neither waits
    // for nor takes the lock.
    if (!yes)
        usage(QStringLiteral("A restore replaces every record: add --yes to do it."));
    Repo &repo = ctx.writer();
    QString saved;
    try {
        // The Store made by writer() still holds the lock during the swap, so the window cannot
        // start on a half-replaced file. The result is the path of the copy of the data that was
        // replaced.
        saved = Repo::restore(ctx.folder, file, repo);
    } catch (const NotABackup &e) {
        // Only a file that is no backup gets these words; other errors go on to main's handlers.
        refuse(e.reason().isEmpty() ? QStringLiteral("That file isn\u2019t an Hourwell backup.")
                                    : QStringLiteral("That file isn\u2019t an Hourwell backup: %1.").arg(e.reason()));
    }
    // The restored file is migrated by the next open, as the window does at once.
    Repo::open(ctx.folder, kWorkerBusyTimeoutMs)->close();
    print(ctx, QJsonObject{{"restored", file}, {"copyBefore", QDir::toNativeSeparators(saved)}},
          {QStringLiteral("Restored %1. The data it replaced is kept in %2.").arg(file, QDir::toNativeSeparators(saved))});
}

}  // namespace

// None of these verbs sets needsGui, so they run under a plain QCoreApplication. --dry-run and
// --yes take no value because kFlags in main.cpp lists them.
QList<VerbInfo> dataVerbs()
{
    return {
        {"business show", "", "who sends the invoices", businessShow},
        {"business set", "FIELD VALUE", "change a field of the business details", businessSet},
        {"settings get", "[KEY]", "the settings (default_tax, terms_days, default_currency, attach_factur_x, ...)",
         settingsGet},
        {"settings set", "KEY VALUE", "change a setting", settingsSet},
        {"import harvest", "FILE [--dry-run]", "import a Harvest \"Detailed time\" CSV export", importHarvest},
        {"export entries", "FILE", "every finished entry as CSV (the window's export)", exportEntries},
        {"backup", "[FILE]", "a copy of the data file (the backups folder by default)", backup},
        {"restore", "FILE --yes", "put a backup in place of the data (the current data is kept first)", restore},
    };
}

}  // namespace cli
