// Invoices: the list, one invoice as its documents say it, its PDF and XML, paid and unpaid.

#include "cli/cli.h"

#include "core/clock.h"
#include "core/einvoice_model.h"
#include "core/invoice_math.h"
#include "core/invoice_status.h"
#include "core/units.h"
#include "documents/invoice_document.h"
#include "documents/invoice_pdf.h"

#include <QFile>
#include <QSaveFile>

namespace cli {
namespace {

// Carries out the invoice verbs of the command line: list, show, save as PDF or XML, mark paid or
// unpaid, create and delete. Each handler first takes its arguments and closes them with
// ctx.args.done(), and only then asks ctx for the repo: reader() for looking, writer() for
// changing. An id is turned into a full record by recordOf(), and the result leaves through
// print() as JSON beside plain text. Errors go to refuse(), and the code after such a call counts
// on it not returning, as here where the optional is read straight after. invoiceVerbs() at the
// end is the only way to the handlers.
InvoiceRecord recordOf(Repo &repo, qint64 id)
{
    const std::optional<InvoiceRecord> r = repo.invoiceRecord(id);
    if (!r)
        refuse(QStringLiteral("There is no invoice %1.").arg(id));
    return *r;
}

// QSaveFile writes to a temporary file and puts it in place of the target at commit(), so after a
// failed open, a short write or a failed commit an existing file at path keeps its old contents.
// The three conditions run in that order and stop at the first failure, whose errorString() goes
// into the message.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        refuse(QStringLiteral("%1 can\u2019t be written: %2").arg(path, file.errorString()));
}

// These words are part of the JSON that shown() returns, so changing one changes what scripts
// read. The switch has no default, which lets the compiler warn when the enum gains a value; the
// empty string is returned just for a value outside the three cases.
QString vatCategoryName(VatCategory c)
{
    switch (c) {
    case VatCategory::Standard: return QStringLiteral("standard");
    case VatCategory::ReverseCharge: return QStringLiteral("reverse-charge");
    case VatCategory::NotSubject: return QStringLiteral("not-subject");
    }
    return QString();
}

// Everything the PDF and the XML say of the invoice, from the one model both are written from.
QJsonObject shown(Repo &repo, const InvoiceRecord &r)
{
    // The client decides the format the model is built for, so the same invoice data can read
    // differently for another client. Amounts are turned into text by the model's own money(), not
    // by fmtMoney() as in the plain text of invoiceShow().
    const InvoiceModel m = invoiceModel(repo.seller(), r.client, r.invoice, r.lines, clientFormat(repo, r.client));
    QJsonArray lines;
    for (const InvoiceModel::Line &l : m.lines)
        lines.append(QJsonObject{{"description", l.description},
                                 {"minutes", l.minutes},
                                 {"rate", m.money(l.rate)},
                                 {"amount", m.money(l.amount)}});
    // The keys are read back by invoiceShow(), which takes title, issued, due, totalLabel and
    // vatReason from this object. Rename one here alone and the text there turns empty without an
    // error. "paid" is always present: a date when paid, a JSON null when not, so a reader need
    // not test for a missing key.
    return {{"id", r.invoice.id},
            {"number", m.number},
            {"kind", m.creditNote() ? QStringLiteral("credit note") : QStringLiteral("invoice")},
            {"title", m.title},
            {"issued", m.issued.toString(Qt::ISODate)},
            {"due", m.due.toString(Qt::ISODate)},
            {"clientId", r.client.id},
            {"client", m.buyer.name},
            {"seller", m.seller.name},
            {"currency", m.currency},
            {"buyerReference", m.buyerReference},
            {"notes", m.notes},
            {"lines", lines},
            {"subtotal", m.money(m.subtotal)},
            {"taxRate", percentText(m.vat.rateBp)},
            {"vatCategory", vatCategoryName(m.vat.category)},
            {"vatCode", m.vat.code},
            {"vatReason", m.vat.reason},
            {"tax", m.money(m.tax)},
            {"total", m.money(m.total)},
            {"totalLabel", m.totalLabel},
            {"payLink", m.payLink},
            {"paid", r.invoice.paid ? QJsonValue(isoDate(*r.invoice.paid)) : QJsonValue()}};
}

void invoices(Context &ctx)
{
    const std::optional<QString> client = ctx.args.value(QStringLiteral("client"));
    const bool unpaid = ctx.args.flag(QStringLiteral("unpaid"));
    ctx.args.done();
    const std::optional<qint64> clientId =
        client ? std::optional<qint64>(Args::idOf(*client, QStringLiteral("--client"))) : std::nullopt;
    // One moment serves the whole list, so the "overdue" field and the word in the text column
    // can't disagree for an invoice that falls due while the list is being built.
    const QDateTime now = Clock::now();
    QJsonArray list;
    QStringList text;
    for (const Invoice &i : ctx.reader().invoices(clientId)) {
        // The client filter is handed to the repo, but the paid filter is applied here, after the
        // rows have been fetched.
        if (unpaid && i.paid)
            continue;
        QJsonObject o = json(i);
        o.insert("overdue", i.overdueAt(now));
        list.append(o);
        // The id is filled in first, padded to six places: 42 gets four spaces before it. The five
        // strings then go in with a single arg() call, which replaces all markers in one pass, so
        // a client name that happens to contain "%5" is left as it is. Paid is tested before
        // overdue, so a paid invoice shows its paid day whatever its due date.
        text << QStringLiteral("%1  %2  %3  %4  %5  %6")
                    .arg(i.id, 6)
                    .arg(i.number, isoDate(i.issued), i.clientName, fmtMoney(i.total, i.currency),
                         i.paid ? QStringLiteral("paid ") + isoDate(*i.paid)
                                : i.overdueAt(now) ? QStringLiteral("overdue") : QStringLiteral("unpaid"));
    }
    // With no rows the JSON stays an empty array; only the text gets the "No invoices." line.
    print(ctx, list, text.isEmpty() ? QStringList{QStringLiteral("No invoices.")} : text);
}

// The text comes from two sources: the title, the dates, the label of the total and the tax reason
// from the object made by shown(), the numbers from the stored record. Both start from the same
// InvoiceRecord, read once.
void invoiceShow(Context &ctx)
{
    const qint64 id = ctx.args.id(QStringLiteral("the invoice's id"));
    ctx.args.done();
    Repo &repo = ctx.reader();
    const InvoiceRecord r = recordOf(repo, id);
    const QJsonObject o = shown(repo, r);
    QStringList text{QStringLiteral("%1 %2 \u00b7 %3").arg(o.value("title").toString(), r.invoice.number, r.client.name),
                     QStringLiteral("Issued %1, due %2").arg(o.value("issued").toString(), o.value("due").toString())};
    // A line holds minutes and a rate, so its amount is worked out by amountFor() each time it is
    // shown. The subtotal, tax and total below are the stored ones and are not added up again
    // here.
    for (const InvoiceLine &l : r.lines)
        text << QStringLiteral("  %1  %2 \u00d7 %3/h  %4")
                    .arg(l.description, fmtHm(l.minutes), fmtMoney(l.rateMinor, r.invoice.currency),
                         fmtMoney(amountFor(l.minutes, l.rateMinor), r.invoice.currency));
    text << QStringLiteral("Subtotal %1").arg(fmtMoney(r.invoice.subtotal, r.invoice.currency))
         << QStringLiteral("Tax %1% %2").arg(percentText(r.invoice.taxBp), fmtMoney(r.invoice.tax, r.invoice.currency))
         << QStringLiteral("%1 %2").arg(o.value("totalLabel").toString(), fmtMoney(r.invoice.total, r.invoice.currency));
    // Printed only when the model gives a reason, so other invoices get no blank line here.
    if (const QString reason = o.value("vatReason").toString(); !reason.isEmpty())
        text << reason;
    if (r.invoice.paid)
        text << QStringLiteral("Paid %1").arg(isoDate(*r.invoice.paid));
    print(ctx, o, text);
}

void invoicePdfVerb(Context &ctx)
{
    const qint64 id = ctx.args.id(QStringLiteral("the invoice's id"));
    const QString file = ctx.args.take(QStringLiteral("the PDF's file name"));
    ctx.args.done();
    Repo &repo = ctx.reader();
    const InvoiceRecord r = recordOf(repo, id);
    try {
        // invoicePdf() has to return all its bytes before writeFile() is entered, so an
        // InvoicePdfError leaves the target file untouched. A failure to write is reported by
        // writeFile() itself, with its own message.
        writeFile(file, invoicePdf(repo, r.invoice, r.client, r.lines));
    } catch (const InvoicePdfError &e) {
        refuse(QStringLiteral("The PDF could not be made: %1").arg(QString::fromUtf8(e.what())));
    }
    print(ctx, QJsonObject{{"file", file}}, {QStringLiteral("Saved %1").arg(file)});
}

void invoiceXml(Context &ctx)
{
    const qint64 id = ctx.args.id(QStringLiteral("the invoice's id"));
    const QString file = ctx.args.take(QStringLiteral("the XML's file name"));
    const std::optional<QString> formatText = ctx.args.value(QStringLiteral("format"));
    ctx.args.done();
    Repo &repo = ctx.reader();
    const InvoiceRecord r = recordOf(repo, id);
    // The client's own format is the starting point and stays in force when --format is not given.
    EInvoiceFormat format = xmlFormat(repo, r.client);
    if (formatText) {
        // Case and outer spaces don't matter: " Peppol " is looked up as "peppol".
        const QString code = formatText->trimmed().toLower();
        bool known = false;
        // A code from the list counts only if its format is an XML file by itself; the code of any
        // other format falls through to the refusal below.
        for (const einvoice::FormatInfo &f : einvoice::formats())
            if (QLatin1String(f.code) == code && einvoice::isXmlFile(f.format)) {
                format = f.format;
                known = true;
            }
        // Both words stand for the FacturX format and are accepted here whatever the loop decided,
        // so this has to come after the loop and before the test of known.
        if (code == QLatin1String("factur-x") || code == QLatin1String("cii")) {
            format = EInvoiceFormat::FacturX;
            known = true;
        }
        if (!known)
            refuse(QStringLiteral("--format: %1 is not cii, xrechnung-cii, xrechnung-ubl or peppol.").arg(*formatText));
    }
    try {
        // As with the PDF, the document is built before the file is opened, so an incomplete
        // e-invoice writes nothing.
        writeFile(file, einvoice::eInvoiceFile(repo.seller(), r.client, r.invoice, r.lines, format));
    } catch (const EInvoiceIncomplete &e) {
        refuse(QStringLiteral("The e-invoice is not complete: %1").arg(QString::fromUtf8(e.what())));
    }
    // The code reported is that of the format really used, looked up from format, so it also tells
    // the caller which one was picked when --format was left out.
    print(ctx, QJsonObject{{"file", file}, {"format", QLatin1String(einvoice::info(format).code)}},
          {QStringLiteral("Saved %1").arg(file)});
}

void invoicePaid(Context &ctx)
{
    const qint64 id = ctx.args.id(QStringLiteral("the invoice's id"));
    const std::optional<QString> dateText = ctx.args.value(QStringLiteral("date"));
    ctx.args.done();
    // Today is read once and serves as both the default day and the upper limit, so the default
    // always passes the check below, even around midnight.
    const QDate today = Clock::now().date();
    const QDate day = dateText ? Args::date(*dateText, QStringLiteral("--date")) : today;
    Repo &repo = ctx.writer();
    const InvoiceRecord r = recordOf(repo, id);
    // No paid day before the issue day; an invoice dated ahead can only be paid today.
    const QDate first = std::min(r.invoice.issued.date(), today);
    // Both ends are allowed. Issued on 10 May with today 20 May, the days 10 to 20 May pass;
    // issued on 25 May with today 20 May, first becomes 20 May and no other day passes.
    if (day < first || day > today)
        refuse(QStringLiteral("--date: the paid day is between %1 and %2.").arg(first.toString(Qt::ISODate), today.toString(Qt::ISODate)));
    repo.setInvoicePaid(id, day.startOfDay());
    // The invoice is read again after the change, so the JSON carries the new paid day; r still
    // holds the state from before and is used just for the number.
    print(ctx, json(*repo.invoice(id)), {QStringLiteral("%1 marked as paid.").arg(r.invoice.number)});
}

void invoiceUnpaid(Context &ctx)
{
    const qint64 id = ctx.args.id(QStringLiteral("the invoice's id"));
    ctx.args.done();
    Repo &repo = ctx.writer();
    const InvoiceRecord r = recordOf(repo, id);
    // An empty optional clears the paid day. The present state isn't checked first, so the verb
    // can be repeated on an invoice that is already unpaid.
    repo.setInvoicePaid(id, std::nullopt);
    print(ctx, json(*repo.invoice(id)), {QStringLiteral("%1 marked as unpaid.").arg(r.invoice.number)});
}

// A new invoice filled as the editor fills it: the client's unbilled time of the period as one
// line per project, the proposed number, the tax and terms last used, the client's pay link and
// reference; any of them may be given instead. Stored as the editor's "Create invoice" stores it.
void invoiceCreate(Context &ctx)
{
    const qint64 clientId = Args::idOf(ctx.args.required(QStringLiteral("client")), QStringLiteral("--client"));
    const QDate from = Args::date(ctx.args.required(QStringLiteral("from")), QStringLiteral("--from"));
    const QDate to = Args::date(ctx.args.required(QStringLiteral("to")), QStringLiteral("--to"));
    const std::optional<QString> dateText = ctx.args.value(QStringLiteral("date"));
    const std::optional<QString> numberText = ctx.args.value(QStringLiteral("number"));
    const std::optional<QString> taxText = ctx.args.value(QStringLiteral("tax"));
    const std::optional<QString> dueText = ctx.args.value(QStringLiteral("due-days"));
    const std::optional<QString> notes = ctx.args.value(QStringLiteral("notes"));
    const std::optional<QString> reference = ctx.args.value(QStringLiteral("reference"));
    const bool dryRun = ctx.args.flag(QStringLiteral("dry-run"));
    ctx.args.done();
    if (to < from)
        refuse(QStringLiteral("--to: the last day is before the first."));
    // A dry run asks for the reader only, and goes through the same checks and the same filling as
    // a real one until the totals are known.
    Repo &repo = dryRun ? ctx.reader() : ctx.writer();
    const std::optional<Client> client = repo.client(clientId);
    if (!client)
        refuse(QStringLiteral("There is no client %1.").arg(clientId));
    const QDate issued = dateText ? Args::date(*dateText, QStringLiteral("--date")) : Clock::now().date();
    // The rate is kept as text as well as parsed, because n.defaultTax takes the text while
    // n.taxBp takes the number. An unreadable rate is refused whether it came from --tax or from
    // the settings.
    const QString tax = taxText ? taxText->trimmed() : repo.get(settings::DefaultTax);
    const std::optional<qint64> taxBp = parsePercent(tax);
    if (!taxBp)
        refuse(QStringLiteral("--tax: “%1” is not a tax rate.").arg(tax));
    qint64 days = repo.get(settings::TermsDays);
    if (dueText) {
        // toInt() returns 0 for text that isn't a number, and 0 is a valid term, so ok must be
        // tested too. Both 0 and 365 are accepted.
        bool ok = false;
        days = dueText->trimmed().toInt(&ok);
        if (!ok || days < 0 || days > 365)
            refuse(QStringLiteral("--due-days: whole days from 0 to 365."));
    }
    NewInvoice n;
    n.client = *client;
    // The proposal depends on the issue date, so issued must be settled first. A --number of
    // spaces trims to nothing and is refused below.
    n.number = numberText ? numberText->trimmed() : repo.proposedInvoiceNumber(issued);
    if (n.number.isEmpty())
        refuse(QStringLiteral("--number: Required"));
    n.issued = issued.startOfDay();
    // Days are added to the date before it becomes a moment, so a clock change in between doesn't
    // move the due day: issued on 31 January with 14 days gives the start of 14 February.
    n.due = issued.addDays(days).startOfDay();
    n.from = from.startOfDay();
    // The period ends at the start of the day after --to. With --to 31 May it ends as 1 June
    // begins, so the whole last day belongs to it.
    n.to = to.addDays(1).startOfDay();
    // Both lists grow together, so the project at one position belongs to the line at the same
    // position. Keep them in step if a line is ever skipped or added.
    for (const auto &[project, line] : repo.unbilled(clientId, n.from, n.to)) {
        n.lines.append(line);
        n.projectIds.append(project.id);
    }
    if (n.lines.isEmpty())
        refuse(QStringLiteral("%1 has no unbilled time from %2 to %3.")
                   .arg(client->name, from.toString(Qt::ISODate), to.toString(Qt::ISODate)));
    n.taxBp = *taxBp;
    n.payLink = client->payLink;
    n.notes = notes.value_or(QString()).trimmed();
    // A reference that is given replaces the client's even when it is empty, so --reference ""
    // leaves the invoice without one; only leaving the option out falls back to the client.
    n.buyerReference = reference ? reference->trimmed() : client->buyerReference;
    n.defaultTax = tax;
    n.termsDays = days;
    // Stops before createInvoice(), so the totals are worked out here from the lines, and "stored"
    // is false to tell the result apart. It has no id to show, which is why shown() isn't used. A
    // NumberInUse can only come from the real run.
    if (dryRun) {
        const InvoiceTotals t = totalsFor(n.lines, n.taxBp);
        QJsonArray lines;
        for (const InvoiceLine &l : n.lines)
            lines.append(json(l, client->currency));
        print(ctx, QJsonObject{{"number", n.number}, {"client", client->name}, {"currency", client->currency},
                               {"issued", issued.toString(Qt::ISODate)}, {"due", n.due.date().toString(Qt::ISODate)},
                               {"lines", lines}, {"subtotal", decimal(t.subtotal, client->currency)},
                               {"taxRate", percentText(n.taxBp)}, {"tax", decimal(t.tax, client->currency)},
                               {"total", decimal(t.total, client->currency)}, {"stored", false}},
              {QStringLiteral("%1 for %2: %3 (not stored)").arg(n.number, client->name, fmtMoney(t.total, client->currency))});
        return;
    }
    qint64 id = 0;
    try {
        id = repo.createInvoice(n);
    } catch (const NumberInUse &e) {
        refuse(QStringLiteral("--number: %1").arg(QString::fromUtf8(e.what())));
    }
    // Read back from the repo, so what is printed is the invoice as stored and not the request in
    // n.
    const InvoiceRecord r = recordOf(repo, id);
    print(ctx, shown(repo, r), {QStringLiteral("Created %1 for %2: %3").arg(r.invoice.number, r.client.name,
                                                                            fmtMoney(r.invoice.total, r.invoice.currency))});
}

void invoiceDelete(Context &ctx)
{
    const qint64 id = ctx.args.id(QStringLiteral("the invoice's id"));
    ctx.args.done();
    Repo &repo = ctx.writer();
    // The record must be read before the deletion: it refuses an unknown id, and its number is
    // needed for the message once the invoice is gone.
    const InvoiceRecord r = recordOf(repo, id);
    repo.deleteInvoice(id);
    print(ctx, QJsonObject{{"deleted", id}},
          {QStringLiteral("Deleted %1; its time is unbilled again.").arg(r.invoice.number)});
}

}  // namespace

// Each row joins the words of a verb, its arguments, its help and its handler. The argument text
// is not tied to the code: an option added or renamed here must be changed in the handler's
// ctx.args calls as well.
QList<VerbInfo> invoiceVerbs()
{
    return {
        {"invoices", "[--client ID] [--unpaid]", "the invoices, newest first", invoices},
        {"invoice show", "ID", "one invoice as its PDF and e-invoice say it", invoiceShow},
        {"invoice pdf", "ID FILE", "save the invoice's PDF", invoicePdfVerb, true},
        {"invoice xml", "ID FILE [--format cii|xrechnung-cii|xrechnung-ubl|peppol]", "save the e-invoice",
         invoiceXml},
        {"invoice paid", "ID [--date DATE]", "mark paid (today by default)", invoicePaid},
        {"invoice unpaid", "ID", "mark unpaid", invoiceUnpaid},
        {"invoice create",
         "--client ID --from DATE --to DATE [--date DATE] [--number TEXT] [--tax RATE] [--due-days N] [--notes TEXT] "
         "[--reference TEXT] [--dry-run]",
         "an invoice of the client's unbilled time in those days, filled as the editor fills it", invoiceCreate},
        {"invoice delete", "ID", "delete the invoice; its time is unbilled again", invoiceDelete},
    };
}

}  // namespace cli
