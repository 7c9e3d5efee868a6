// One invoice, three documents: the PDF as the screens make it and the e-invoice "Save e-invoice"
// writes (CII or UBL, by the client's format) must state the same facts. Each is read back on its
// own (the PDF's text layer with poppler's pdftotext, the XML with a reader), so a fact one writer
// takes from somewhere else shows up as a difference.

#include "documents/invoice_document.h"
#include "store/repo.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// What every document of an invoice says alike.
struct Facts {
    QString kind;       // "Invoice" or "Credit note"
    QString number;
    // Dates without a time, so that the printed form and both XML forms come down to the same
    // value.
    QDate issued, due;
    QString seller, buyer;
    QString total;      // as a decimal number: "452.20"
    QString taxNote;    // "Reverse charge", "Not subject to VAT", or ""
    QString reference;  // the buyer reference, or ""
    QDate periodFirst, periodLast;  // the service period; invalid when none is stated

    // Compares every member, so a new field takes part at once, but it has to be added to
    // describe() by hand to be seen in a failure. Two invalid dates are equal, which is how "no
    // period" matches on both sides.
    bool operator==(const Facts &) const = default;
};

// One line for failure messages, in the order of the members. An invalid date prints as nothing,
// so a missing one shows as an empty place between two bars.
QString describe(const Facts &f)
{
    return QStringList{f.kind, f.number, f.issued.toString(Qt::ISODate), f.due.toString(Qt::ISODate), f.seller,
                       f.buyer, f.total, f.taxNote, f.reference, f.periodFirst.toString(Qt::ISODate),
                       f.periodLast.toString(Qt::ISODate)}
        .join(QStringLiteral(" | "));
}

// The PDF is searched for exactly these words, while the XML reader takes whatever reason it
// finds. A note worded differently in the XML therefore shows up as a difference.
const QStringList kTaxNotes{QStringLiteral("Reverse charge"), QStringLiteral("Not subject to VAT")};

// Returns what the program prints, read as UTF-8. A program that does not start, takes longer than
// a minute or exits with an error ends the whole test run through qFatal, as there is no useful
// text to go on with.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        qFatal("%s failed", qPrintable(program));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A printed amount as the XML writes it: "-€1,234.50" -> "-1234.50".
QString decimalOf(const QString &printed)
{
    // Currency signs and thousands commas are dropped, and the typographic minus U+2212 becomes
    // the ASCII one. Nothing is rounded or padded, so the printed decimals must already be those
    // of the XML.
    QString out;
    for (const QChar c : printed)
        if (c.isDigit() || c == u'.' || c == u'-' || c == QChar(0x2212))
            out += c == QChar(0x2212) ? QChar(u'-') : c;
    return out;
}

QDate printedDate(const QString &text)
{
    // The locale is fixed so that "4 Dec 2026" is read alike on each machine. Text that does not
    // fit gives an invalid date, not an error.
    return QLocale(QLocale::English, QLocale::UnitedStates).toDate(text, QStringLiteral("d MMM yyyy"));
}

// Finds the facts by where they stand on the page: beside, above or under a fixed caption. A
// change of captions or of the column order in the PDF needs a change here too.
Facts pdfFacts(const QByteArray &pdf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("invoice.pdf"));
    QFile f(path);
    // A short write counts as failure as well, because a cut-off PDF would only lead to puzzling
    // differences later.
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        qFatal("cannot write %s", qPrintable(path));
    f.close();
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                           QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    // Blank lines are dropped, so "the line above" and "the line under" hold whatever the vertical
    // spacing.
    QStringList lines;
    for (const QString &line : text.split(u'\n'))
        if (!line.trimmed().isEmpty())
            lines << line;
    // The whole text on one line, for phrases that are searched without regard to their position.
    const QString flat = text.simplified();
    Facts facts;
    // The header: the business name first, the title on the line above the number.
    auto chunk = [](const QString &line, bool last) {
        // Two or more spaces separate columns, a single one belongs to the text: "Hanse Werft AG"
        // stays whole. Trimming first keeps the indentation from producing an empty first part.
        const QStringList parts = line.trimmed().split(QRegularExpression(QStringLiteral("\\s{2,}")));
        return last ? parts.constLast() : parts.constFirst();
    };
    facts.seller = chunk(lines.value(0), false);
    // Starts at the second line because the title is read from the line before; the first match
    // ends the search.
    for (int i = 1; i < lines.size(); ++i)
        if (lines[i].contains(QLatin1String("No. "))) {
            facts.kind = chunk(lines[i - 1], true);
            facts.number = QRegularExpression(QStringLiteral("No\\. (\\S+)")).match(lines[i]).captured(1);
            break;
        }
    // Under the captions BILL TO, ISSUED, DUE: the client's name and the two dates.
    for (int i = 0; i + 1 < lines.size(); ++i) {
        if (!lines[i].contains(QLatin1String("ISSUED")))
            continue;
        // The cells are client, issued, due and service period, for example "Hanse Werft AG", "4
        // Dec 2026", "18 Dec 2026", "November 2026". value() returns an empty string for a missing
        // cell, so a shorter row leaves invalid dates.
        const QStringList row = lines[i + 1].trimmed().split(QRegularExpression(QStringLiteral("\\s{2,}")));
        facts.buyer = row.value(0);
        facts.issued = printedDate(row.value(1));
        facts.due = printedDate(row.value(2));
        // SERVICE PERIOD: "November 2026", "14 Nov 2026" or "2 Nov 2026 – 6 Nov 2026".
        const QString period = row.value(3);
        const QLocale en(QLocale::English, QLocale::UnitedStates);
        // The whole month is tried first. "November 2026" parses as 1 November; a month later less
        // one day is 30 November. "14 Nov 2026" does not fit this pattern and goes on to the other
        // branches.
        if (const QDate month = en.toDate(period, QStringLiteral("MMMM yyyy")); month.isValid()) {
            facts.periodFirst = month;
            facts.periodLast = month.addMonths(1).addDays(-1);
        } else if (period.contains(QChar(0x2013))) {
            // The en dash splits the range into its first and last day; the spaces around it are
            // trimmed before parsing.
            facts.periodFirst = printedDate(period.section(QChar(0x2013), 0, 0).trimmed());
            facts.periodLast = printedDate(period.section(QChar(0x2013), 1).trimmed());
        } else if (!period.isEmpty()) {
            // A single day is both ends of the period. With an empty cell neither date is set and
            // both stay invalid.
            facts.periodFirst = facts.periodLast = printedDate(period);
        }
        break;
    }
    // The text after the caption is cut at the next column gap, so "Order 7" keeps its single
    // space.
    for (const QString &line : lines)
        if (line.contains(QLatin1String("Your reference: ")))
            facts.reference = chunk(line.section(QStringLiteral("Your reference: "), 1), false);
    // A credit note says "credited" where an invoice says "due". The group of the two words does
    // not capture, so captured(1) is the amount.
    facts.total = decimalOf(QRegularExpression(QStringLiteral("Total (?:due|credited) (\\S+)")).match(flat).captured(1));
    for (const QString &note : kTaxNotes)
        if (flat.contains(note))
            facts.taxNote = note;
    return facts;
}

// The facts of a CII or UBL file, by the path of local element names.
Facts xmlFacts(const QByteArray &xml)
{
    Facts facts;
    QXmlStreamReader r(xml);
    // The open elements from the root down. Each start adds a name and each end takes one off, so
    // at any text the list says exactly where it stands.
    QStringList path;
    while (!r.atEnd()) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // name() leaves out the namespace prefix, so the paths below do not depend on the
            // prefixes a writer picks.
            path << r.name().toString();
            // In UBL the root element itself tells an invoice from a credit note. A CII root is
            // the same for both, and its kind comes from the TypeCode further in.
            if (path.size() == 1 && path[0] != QLatin1String("CrossIndustryInvoice"))
                facts.kind = path[0] == QLatin1String("CreditNote") ? QStringLiteral("Credit note") : QStringLiteral("Invoice");
            continue;
        }
        if (token == QXmlStreamReader::EndElement) {
            path.removeLast();
            continue;
        }
        // Indentation between elements arrives as characters too and must not be taken for a
        // value.
        if (token != QXmlStreamReader::Characters || r.isWhitespace())
            continue;
        const QString at = path.join(u'/');
        const QString value = r.text().toString();
        // Matches the end of the path, so the wrappers above need not be spelled out. Where a name
        // such as ID, IssueDate or InvoicePeriod could also occur deeper, the branches below
        // compare the full path or its length instead: a size of 2 means a direct child of the
        // root. If a path occurs more than once, the last value stays.
        auto is = [&](const char *suffix) { return at.endsWith(QLatin1String(suffix)); };
        // CII
        if (at == QLatin1String("CrossIndustryInvoice/ExchangedDocument/ID"))
            facts.number = value;
        else if (at == QLatin1String("CrossIndustryInvoice/ExchangedDocument/TypeCode"))
            facts.kind = value == QLatin1String("381") ? QStringLiteral("Credit note") : QStringLiteral("Invoice");
        else if (is("ExchangedDocument/IssueDateTime/DateTimeString"))
            facts.issued = QDate::fromString(value, QStringLiteral("yyyyMMdd"));
        else if (is("SpecifiedTradePaymentTerms/DueDateDateTime/DateTimeString"))
            facts.due = QDate::fromString(value, QStringLiteral("yyyyMMdd"));
        else if (is("SellerTradeParty/Name"))
            facts.seller = value;
        else if (is("BuyerTradeParty/Name"))
            facts.buyer = value;
        else if (is("SpecifiedTradeSettlementHeaderMonetarySummation/DuePayableAmount"))
            facts.total = value;
        else if (is("ApplicableHeaderTradeSettlement/ApplicableTradeTax/ExemptionReason"))
            facts.taxNote = value;
        else if (is("ApplicableHeaderTradeAgreement/BuyerReference"))
            facts.reference = value;
        else if (is("ApplicableHeaderTradeSettlement/BillingSpecifiedPeriod/StartDateTime/DateTimeString"))
            facts.periodFirst = QDate::fromString(value, QStringLiteral("yyyyMMdd"));
        else if (is("ApplicableHeaderTradeSettlement/BillingSpecifiedPeriod/EndDateTime/DateTimeString"))
            facts.periodLast = QDate::fromString(value, QStringLiteral("yyyyMMdd"));
        else if (path.size() == 3 && path[1] == QLatin1String("InvoicePeriod") && path[2] == QLatin1String("StartDate"))
            facts.periodFirst = QDate::fromString(value, Qt::ISODate);
        else if (path.size() == 3 && path[1] == QLatin1String("InvoicePeriod") && path[2] == QLatin1String("EndDate"))
            facts.periodLast = QDate::fromString(value, Qt::ISODate);
        // UBL
        else if (path.size() == 2 && path[1] == QLatin1String("ID"))
            facts.number = value;
        else if (path.size() == 2 && path[1] == QLatin1String("IssueDate"))
            facts.issued = QDate::fromString(value, Qt::ISODate);
        else if ((path.size() == 2 && path[1] == QLatin1String("DueDate")) || is("PaymentMeans/PaymentDueDate"))
            facts.due = QDate::fromString(value, Qt::ISODate);
        else if (is("AccountingSupplierParty/Party/PartyLegalEntity/RegistrationName"))
            facts.seller = value;
        else if (is("AccountingCustomerParty/Party/PartyLegalEntity/RegistrationName"))
            facts.buyer = value;
        else if (is("LegalMonetaryTotal/PayableAmount"))
            facts.total = value;
        else if (is("TaxTotal/TaxSubtotal/TaxCategory/TaxExemptionReason"))
            facts.taxNote = value;
        else if (path.size() == 2 && path[1] == QLatin1String("BuyerReference"))
            facts.reference = value;
    }
    // The loop also ends at a syntax error, so without this check a broken file would pass as one
    // with few facts.
    if (r.hasError())
        qFatal("unreadable XML: %s", qPrintable(r.errorString()));
    return facts;
}

using Settings = QList<QPair<QString, QString>>;  // label -> value, for the tax or bank settings

struct Seller {
    QString name, country, iso, address;
    // Each pair becomes one setting under the tax or the bank key, with the label as its second
    // part.
    Settings tax, bank;
};

// Charges VAT or not depending on the buyer: the sample buyers below lead to a charged tax, a
// reverse charge and a sale not subject to VAT.
const Seller kGerman{QStringLiteral("Nordlicht Design GmbH"), QStringLiteral("EU"), QString(),
                     QStringLiteral("Hafenstraße 1\n20457 Hamburg"),
                     {{QStringLiteral("VAT ID"), QStringLiteral("DE123456789")}},
                     {{QStringLiteral("IBAN"), QStringLiteral("DE89370400440532013000")}}};
const Seller kAmerican{QStringLiteral("Prairie Pixels LLC"), QStringLiteral("US"), QString(),
                       QStringLiteral("200 Main Street\nSpringfield, IL 62701"),
                       {{QStringLiteral("EIN / Tax ID"), QStringLiteral("12-3456789")}},
                       {{QStringLiteral("Account number"), QStringLiteral("000123456789")}}};

struct Buyer {
    QString name, country, iso, address, vat;
};

// No VAT ID, so the member state has to come from the ISO code.
const Buyer kGermanBuyer{QStringLiteral("Hanse Werft AG"), QStringLiteral("EU"), QStringLiteral("DE"),
                         QStringLiteral("Kai 7\n20459 Hamburg"), QString()};
// The reverse of the German buyer: a VAT ID and no ISO code, used for the reverse charge.
const Buyer kFrenchBuyer{QStringLiteral("Atelier Lumière SARL"), QStringLiteral("EU"), QString(),
                         QStringLiteral("3 rue de la Paix\n75002 Paris"), QStringLiteral("FR40303265045")};
// The country is "XX", the choice for places without an entry of their own, and the ISO code says
// which one it is.
const Buyer kAmericanBuyer{QStringLiteral("Lakeside Books Inc"), QStringLiteral("XX"), QStringLiteral("US"),
                           QStringLiteral("9 Shore Road\nChicago, IL 60601"), QString()};

// One row's input. The rows fill it by position, so a new member belongs where it does not shift
// the others. The period comes last because its defaults let most rows leave it out.
struct Case {
    Seller seller;
    Buyer buyer;
    QString format;                  // the client's e-invoice format code
    QList<InvoiceLine> lines;
    // Basis points: 1900 is 19 %.
    qint64 taxBp;
    QString clientReference;         // the client's default
    QString reference;               // the invoice's own, as the editor left it
    QDate from = QDate(2026, 11, 1);  // the service period, both days included; invalid: none
    QDate to = QDate(2026, 11, 30);
};

} // namespace

// Lets the two structs travel as test data columns. The macro specialises a Qt template, so it has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Case)
Q_DECLARE_METATYPE(Facts)

class TestInvoiceFacts : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other tests, and a skip here skips them all.
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler's pdftotext is not installed");
    }

    void sameFacts_data()
    {
        QTest::addColumn<Case>("c");
        QTest::addColumn<Facts>("expected");
        // 120 minutes at 95.00 an hour is 190.00; with 19 % VAT of 36.10 the total is 226.10.
        const QList<InvoiceLine> design{{QStringLiteral("Design"), 120, 9500}};
        // 190.00, 45.00 and 47.50 make 282.50 net. The VAT of 53.675 rounds to 53.68, which gives
        // the 336.18 expected below.
        const QList<InvoiceLine> several{{QStringLiteral("Design"), 120, 9500},
                                         {QStringLiteral("Copy editing"), 45, 6000},
                                         {QStringLiteral("Kick-off call"), 30, 9500}};
        // -€380.00 net, 19 % VAT: a total of -€452.20.
        const QList<InvoiceLine> refund{{QStringLiteral("Refund of design"), -240, 9500}};
        // These must stay in step with sameFacts(), which issues on the same day and adds 14 days
        // for the due date.
        const QDate issued(2026, 12, 4), due(2026, 12, 18);
        const QString de = kGerman.name, us = kAmerican.name;
        // Fixes what most rows share. The period is the same November that Case has by default, so
        // a row that gives no dates expects the right ones.
        auto facts = [&](const QString &kind, const QString &seller, const QString &buyer, const QString &total,
                         const QString &note, const QString &reference) {
            return Facts{kind, QStringLiteral("2026-042"), issued, due, seller, buyer, total, note, reference,
                         QDate(2026, 11, 1), QDate(2026, 11, 30)};
        };
        const QString invoice = QStringLiteral("Invoice"), credit = QStringLiteral("Credit note");
        const QString rc = QStringLiteral("Reverse charge"), notSubject = QStringLiteral("Not subject to VAT");

        for (const QString &format : {QStringLiteral("facturx"), QStringLiteral("peppol")}) {
            // Added to each name in the loop, so the two formats give distinct rows and a failure
            // tells which one it was.
            const QString in = format == QLatin1String("peppol") ? QStringLiteral(" (UBL)") : QStringLiteral(" (CII)");
            // The return type is spelled out because plain deduction would drop the reference, and
            // the values must be streamed into the row Qt Test keeps.
            auto row = [&](const char *name) -> QTestData & { return QTest::newRow(qPrintable(QLatin1String(name) + in)); };
            row("EU standard rate") << Case{kGerman, kGermanBuyer, format, design, 1900, "PO-4711", "PO-4711"}
                                    << facts(invoice, de, kGermanBuyer.name, "226.10", "", "PO-4711");
            row("several lines") << Case{kGerman, kGermanBuyer, format, several, 1900, "PO-4711", "PO-4711"}
                                 << facts(invoice, de, kGermanBuyer.name, "336.18", "", "PO-4711");
            row("reverse charge") << Case{kGerman, kFrenchBuyer, format, design, 0, "PO-4711", "PO-4711"}
                                  << facts(invoice, de, kFrenchBuyer.name, "190.00", rc, "PO-4711");
            row("not subject to VAT") << Case{kGerman, kAmericanBuyer, format, design, 0, "PO-4711", "PO-4711"}
                                      << facts(invoice, de, kAmericanBuyer.name, "190.00", notSubject, "PO-4711");
            // The XML's credit note is the PDF's too: its title and its total as the XML gives it.
            row("credit note") << Case{kGerman, kGermanBuyer, format, refund, 1900, "PO-4711", "PO-4711"}
                               << facts(credit, de, kGermanBuyer.name, "452.20", "", "PO-4711");
            // The client's default and the invoice's reference differ here, so a writer that takes
            // the client's is found out.
            row("reference of its own") << Case{kGerman, kGermanBuyer, format, design, 1900, "PO-4711", "Order 7"}
                                        << facts(invoice, de, kGermanBuyer.name, "226.10", "", "Order 7");
            // The service period as one day, as days, and as none (an old invoice without billed time).
            Facts days = facts(invoice, de, kGermanBuyer.name, "226.10", "", "PO-4711");
            days.periodFirst = QDate(2026, 11, 2);
            days.periodLast = QDate(2026, 11, 6);
            row("some days") << Case{kGerman, kGermanBuyer, format, design, 1900, "PO-4711", "PO-4711", days.periodFirst,
                                     days.periodLast}
                             << days;
            Facts oneDay = days;
            oneDay.periodFirst = oneDay.periodLast = QDate(2026, 11, 14);
            row("one day") << Case{kGerman, kGermanBuyer, format, design, 1900, "PO-4711", "PO-4711", oneDay.periodFirst,
                                   oneDay.periodLast}
                           << oneDay;
            // Covers neither a whole month nor days of just one, so both months must be stated.
            Facts across = days;
            across.periodFirst = QDate(2026, 10, 15);
            across.periodLast = QDate(2026, 11, 10);
            row("across a month") << Case{kGerman, kGermanBuyer, format, design, 1900, "PO-4711", "PO-4711",
                                          across.periodFirst, across.periodLast}
                                  << across;
            // The case has to pass two invalid dates explicitly; leaving them out would mean
            // November.
            Facts none = days;
            none.periodFirst = none.periodLast = QDate();
            row("no period") << Case{kGerman, kGermanBuyer, format, design, 1900, "PO-4711", "PO-4711", QDate(), QDate()}
                             << none;
            // A seller outside the EU that chose an e-invoice for the client states its VAT case on both.
            row("non-EU seller, e-invoice chosen")
                << Case{kAmerican, kAmericanBuyer, format, design, 0, "PO-4711", "PO-4711"}
                << facts(invoice, us, kAmericanBuyer.name, "190.00", notSubject, "PO-4711");
        }
        // A reference cleared in the editor is gone from the XML too, whatever the client's default.
        QTest::newRow("reference cleared (CII)")
            << Case{kGerman, kGermanBuyer, QStringLiteral("facturx"), design, 1900, "PO-4711", ""}
            << facts(invoice, de, kGermanBuyer.name, "226.10", "", "");
        QTest::newRow("without reference (CII)")
            << Case{kGerman, kGermanBuyer, QStringLiteral("facturx"), design, 1900, "", ""}
            << facts(invoice, de, kGermanBuyer.name, "226.10", "", "");
        // A US seller sending plain PDFs never chose to state a VAT case: neither document says
        // "Not subject to VAT" in words (the XML's category code still tells the software).
        QTest::newRow("non-EU seller, plain PDF (CII)")
            << Case{kAmerican, kAmericanBuyer, QStringLiteral("none"), design, 0, "", ""}
            << facts(invoice, us, kAmericanBuyer.name, "190.00", "", "");
    }

    // Stores one case, reads the invoice back, makes both documents from it and compares them with
    // each other and with the expected facts.
    void sameFacts()
    {
        QFETCH(Case, c);
        QFETCH(Facts, expected);
        QTemporaryDir dir;
        std::unique_ptr<Repo> repo = Repo::open(dir.path());
        repo->set(settings::BizName, c.seller.name);
        repo->set(settings::BizCountry, c.seller.country);
        repo->set(settings::BizAddress, c.seller.address);
        // Peppol wants an electronic address for each side. This is the seller's; the client's is
        // the endpoint set below.
        repo->set(settings::BizContactEmail, QStringLiteral("billing@seller.example"));
        for (const auto &[label, value] : c.seller.tax)
            repo->set(settings::BizTax, label, value);
        for (const auto &[label, value] : c.seller.bank)
            repo->set(settings::BizBank, label, value);

        Client client;
        client.name = c.buyer.name;
        client.currency = QStringLiteral("EUR");
        client.country = c.buyer.country;
        client.countryIso = c.buyer.iso;
        client.address = c.buyer.address;
        if (!c.buyer.vat.isEmpty())
            client.taxInfo = {{QStringLiteral("VAT ID"), c.buyer.vat}};
        client.endpointScheme = QStringLiteral("EM");
        client.endpointId = QStringLiteral("invoices@client.example");
        client.buyerReference = c.clientReference;
        client.eInvoiceFormat = c.format;
        // The client gets its id from the store before the invoice is created for it.
        client.id = repo->addClient(client);

        const QDateTime issued(QDate(2026, 12, 4), QTime(0, 0));
        // The store takes the end of the period as the start of the day after: 30 November goes in
        // as 1 December, 0:00. Without a period both ends are null date-times. The last argument
        // is the invoice's own reference, apart from the client's default.
        const qint64 id = repo->createInvoice(client, QStringLiteral("2026-042"), issued, issued.addDays(14),
                                              c.from.isValid() ? c.from.startOfDay() : QDateTime(),
                                              c.to.isValid() ? c.to.addDays(1).startOfDay() : QDateTime(), c.lines,
                                              c.taxBp, QString(), QString(), {}, c.reference);
        Invoice invoice;
        // The documents are made from the invoice as stored, not from the input, so a fact lost on
        // the way into the store or back shows up too.
        for (const Invoice &each : repo->invoices())
            if (each.id == id)
                invoice = each;
        const QList<InvoiceLine> lines = repo->invoiceLines(id);

        const Facts pdf = pdfFacts(invoicePdf(*repo, invoice, client, lines));
        const Facts xml = xmlFacts(eInvoiceXml(*repo, invoice, client, lines));
        // The two documents are compared first, so a disagreement prints both sides. The check
        // against the expected facts then catches an error that both share, and together they
        // cover the PDF as well.
        QVERIFY2(pdf == xml, qPrintable(QStringLiteral("PDF: ") + describe(pdf) + QStringLiteral("\nXML: ") + describe(xml)));
        QVERIFY2(xml == expected, qPrintable(QStringLiteral("XML: ") + describe(xml) + QStringLiteral("\nexpected: ")
                                             + describe(expected)));
    }
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);  // the PDF's fonts live in the GUI's font database
    TestInvoiceFacts test;
    // The result becomes the exit code, which is not zero when a test fails.
    return QTest::qExec(&test, argc, argv);
}

#include "test_invoice_facts.moc"
