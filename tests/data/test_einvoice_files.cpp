// E-invoices of invoices built through the store, judged by the official EN 16931 validation
// artefacts (schema and business rules, run by fixtures/einvoice/validate.sh), and their Factur-X
// PDFs read back with qpdf and poppler's tools.

#include "core/business.h"
#include "core/einvoice.h"
#include "core/units.h"
#include "data/factur_x.h"
#include "data/invoice_document.h"
#include "data/invoice_pdf.h"
#include "data/repo.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Settings = QMap<QString, QString>;

// The cases fill this by position, and since most members are strings, swapped values would still
// compile. The keys in tax are the field labels of the client's country, such as "VAT ID" or
// "GSTIN".
struct Party {
    QString name, currency, address, country;
    QMap<QString, QString> tax;
    QString iso = {};  // where the country table has no row of the client's country
};

// One invoice to build, with the outcome expected of it. It is filled by position too, so a new
// member belongs at the end or in each initialiser of cases().
struct Case {
    QString name;
    Settings business;
    Party client;
    qint64 rateMinor;                 // of the tracked project, per hour
    QList<int> tracked;               // minutes of the tracked entries, one project
    // Each line gives its text, its minutes and its hourly rate in minor units. Minutes may be
    // zero or negative, for free work and for credits.
    QList<InvoiceLine> byHand;        // lines added in the editor
    // In hundredths of a percent: 1900 is 19% and 550 is 5.5%, which whole percents could not
    // hold.
    qint64 taxBp;
    QString notes, payLink;
    // S is the standard rate, AE reverse charge and O not subject to VAT.
    QString category;                 // the VAT category the XML must carry
};

// The keys are the store's setting names, with the field's label after the colon. No ISO country
// is set, as the VAT ID begins with DE.
Settings german()
{
    return {{"biz_country", "EU"},
            {"biz_name", "Nordlicht Design"},
            {"biz_address", "Lindenstraße 5\n10115 Berlin"},
            {"biz_tax:VAT ID", "DE 123 456 789"},
            {"biz_bank:Account holder", "Nordlicht Design"},
            {"biz_bank:IBAN", "DE89 3704 0044 0532 0130 00"},
            {"biz_bank:SWIFT / BIC", "COBADEFFXXX"}};
}

// Has no bank details on purpose, to cover an invoice that names no account to pay into.
Settings french()
{
    return {{"biz_country", "EU"},
            {"biz_name", "Atelier Lumière"},
            {"biz_address", "12 rue de la Paix\n75002 Paris"},
            {"biz_tax:VAT ID", "FR40303265045"}};
}

// The VAT number lacks its AT prefix, so the member state has to come from biz_country_iso.
Settings austrianWithoutPrefix()
{
    return {{"biz_country", "EU"},
            {"biz_country_iso", "AT"},
            {"biz_name", "Donau Code"},
            {"biz_address", "Ringstraße 1\n1010 Wien\nÖsterreich"},
            {"biz_tax:VAT ID", "U12345678"},
            {"biz_bank:IBAN", "AT61 1904 3002 3457 3201"}};
}

// Greek VAT numbers start with EL although the ISO country code is GR, so the prefix can't simply
// be copied as the country.
Settings greek()
{
    return {{"biz_country", "EU"},
            {"biz_name", "Aegean Pixels"},
            {"biz_address", "Ermou 10\n105 63 Athens"},
            {"biz_tax:VAT ID", "EL123456789"}};
}

// The plain biz_bank key holds free text beside the labelled bank fields. With a sort code and
// account number instead of an IBAN, this seller covers the other way of naming an account.
Settings british()
{
    return {{"biz_country", "GB"},
            {"biz_name", "Northwind Studio"},
            {"biz_address", "12 Harbour Lane\nBristol BS1 4QA"},
            {"biz_tax:VAT number", "123456789"},
            {"biz_tax:Company number", "0987654"},
            {"biz_bank:Account holder", "Northwind Studio Ltd"},
            {"biz_bank:Sort code", "12-34-56"},
            {"biz_bank:Account number", "12345678"},
            {"biz_bank", "PayPal: pay@northwind.example"}};
}

Settings indian()
{
    return {{"biz_country", "IN"},
            {"biz_name", "Kaveri Labs"},
            {"biz_address", "14 MG Road\nBengaluru 560001"},
            {"biz_tax:GSTIN", "29ABCDE1234F1Z5"},
            {"biz_tax:State", "Karnataka"},
            {"biz_bank:Account holder", "Kaveri Labs"},
            {"biz_bank:Account number", "001234567890"},
            {"biz_bank:IFSC", "HDFC0000123"},
            {"biz_bank:SWIFT (foreign clients)", "HDFCINBB"}};
}

Party berlinClient()
{
    return {"Spreewerk GmbH", "EUR", "Friedrichstraße 1\n10117 Berlin", "EU", {{"VAT ID", "DE987654321"}}};
}

Party parisClient()
{
    return {"Société Exemple", "EUR", "3 avenue Foch\n75116 Paris", "EU", {{"VAT ID", "FR12345678901"}}};
}

Party amsterdamClient()
{
    return {"Grachten BV", "EUR", "Herengracht 1\n1015 BA Amsterdam", "EU", {{"VAT ID", "NL123456789B01"}}};
}

// The currency is a parameter because the same client is billed once in USD and once in JPY, which
// has no decimals.
Party usClient(const QString &currency)
{
    return {"Acme Corp", currency, "1 Infinite Loop\nCupertino, CA 95014", "US",
            {{"EIN / Tax ID", "12-3456789"}, {"State", "CA"}}};
}

Party ukClient()
{
    return {"Acme Ltd", "GBP", "1 Market Street\nLeeds LS1 6DT", "GB",
            {{"VAT number", "GB999888777"}, {"Company number", "01234567"}}};
}

Party indianClient()
{
    return {"Ganga Textiles", "INR", "22 Marine Drive\nMumbai 400020", "IN",
            {{"GSTIN", "27AAAAA0000A1Z5"}, {"State", "Maharashtra"}}};
}

// The names are row tags and also the keys of m_built, so they must be unique. The list is built
// anew on each call and has to come out the same each time, since the slots look their case up by
// name. Zero tax alone doesn't settle the category: from the German seller it is AE for the
// Amsterdam client but O for the Berlin one.
QList<Case> cases()
{
    const QString link = QStringLiteral("https://pay.example.com/inv/2026-042");
    return {
        {"19% EUR, odd minutes, notes, pay link, IBAN", german(), berlinClient(), 9500, {25, 50, 7, 133},
         {{"Review call", 17, 9500}, {"Copy fixes", 43, 11000}}, 1900,
         "Thank you!\nPlease quote the invoice number.", link, "S"},
        {"20% EUR, zero-minute line, no bank details", french(), parisClient(), 8000, {90, 41},
         {{"Kick-off call (free)", 0, 8000}}, 2000, "", "", "S"},
        {"5.5% EUR", french(), parisClient(), 8000, {61}, {}, 550, "", "", "S"},
        {"19% EUR with a negative correction line", german(), berlinClient(), 9500, {240},
         {{"Credit for downtime", -30, 9500}}, 1900, "", "", "S"},
        {"20% EUR, VAT number without prefix", austrianWithoutPrefix(), berlinClient(), 10000, {55, 5}, {}, 2000,
         "", "", "S"},
        {"reverse charge to another member state", german(), amsterdamClient(), 9500, {95, 13}, {}, 0,
         "Reverse charge: VAT to be accounted for by the recipient.", "", "AE"},
        {"reverse charge from Greece (EL prefix)", greek(), berlinClient(), 7000, {100}, {}, 0, "", link, "AE"},
        {"no VAT at home: not subject", german(), berlinClient(), 9500, {45}, {}, 0, "", "", "O"},
        {"no VAT, non-EU client, USD", german(), usClient("USD"), 12000, {47, 3}, {}, 0, "", link, "O"},
        {"GBP 20%, sort code and account number", british(), ukClient(), 6000, {50, 50, 50}, {}, 2000, "Thanks", "",
         "S"},
        {"JPY, no VAT, non-EU client", british(), usClient("JPY"), 12000, {35, 22}, {}, 0, "", "", "O"},
        {"INR 18%, GSTIN and state", indian(), indianClient(), 250000, {37, 83}, {}, 1800, "", link, "S"},
        {"Chinese client in the Other row, USD", german(),
         {"北京云端科技有限公司", "USD", "朝阳区建国路88号\n北京 100022", "XX", {}, "CN"}, 12000, {60},
         {{"网站设计与开发", 90, 12000}}, 0, "谢谢！请注明发票号码。", "", "O"},
        {"Arabic client in the Emirates", german(),
         {"شركة البرمجيات العربية", "EUR", "شارع الشيخ زايد ١\nدبي", "AE", {{"TRN", "100123456700003"}}}, 10000, {45},
         {{"تصميم الموقع", 30, 10000}}, 0, "شكرا لكم", "", "O"},
        {"emoji in names, lines and notes", german(),
         {"Rocket 🚀 Labs B.V. 🎉", "EUR", "Herengracht 1\n1015 BA Amsterdam", "EU", {{"VAT ID", "NL123456789B01"}}},
         9500, {30}, {{"Launch party 🎉 👍🏽", 60, 9500}}, 0, "Thanks 🚀", "", "AE"},
    };
}

// Returns standard output followed by standard error, which suits messages. A caller that parses
// the output should take raw, which holds the bytes of standard output alone.
QString run(const QString &program, const QStringList &args, int *exitCode = nullptr, QByteArray *raw = nullptr)
{
    QProcess p;
    p.start(program, args);
    // Waits up to ten minutes. The call also returns false when the program can't be started, so
    // that ends the run here as well.
    if (!p.waitForFinished(600000))
        qFatal("%s did not finish", qPrintable(program));
    if (exitCode)
        *exitCode = p.exitCode();
    // Reading empties the buffer, so the bytes are kept for both raw and the returned text.
    const QByteArray out = p.readAllStandardOutput();
    if (raw)
        *raw = out;
    return QString::fromUtf8(out) + QString::fromUtf8(p.readAllStandardError());
}

// A file that can't be opened reads as empty, so comparing it with real XML fails the test instead
// of stopping the run.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A short write counts as a failure too. The file is closed when f goes out of scope, so the
// external tools find it complete once this returns.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The text of every element `name` ("GrandTotalAmount") of the ram namespace, in order.
QStringList elements(const QByteArray &xml, const QString &name)
{
    QStringList out;
    // The optional group lets attributes through, so <ram:TaxTotalAmount
    // currencyID="EUR">19.00</ram:TaxTotalAmount> yields "19.00". A longer element name that
    // merely starts with name doesn't match, nor does an element with children.
    const QRegularExpression re(QStringLiteral("<ram:%1(?: [^>]*)?>([^<]*)</ram:%1>").arg(name));
    for (auto it = re.globalMatch(QString::fromUtf8(xml)); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

// A decimal amount of the XML read back as minor units of `currency`; reads only what the
// currency's digits allow, so a wrongly scaled amount does not pass.
std::optional<qint64> minorOf(const QString &amount, const QString &currency)
{
    const int digits = minorDigits(currency);
    // With two digits "12.34" passes, while "12.3" and "12.340" don't. With none, as for JPY,
    // "583" passes and "583.00" doesn't.
    const QRegularExpression form(QStringLiteral("^(-?)(\\d+)(?:\\.(\\d{%1}))?$").arg(digits));
    const QRegularExpressionMatch m = form.match(amount);
    // The pattern also lets a whole number through, so "12" in EUR is turned down here. A bare "0"
    // is accepted.
    if (!m.hasMatch() || (digits > 0 && m.captured(3).isEmpty() && amount != QLatin1String("0")))
        return std::nullopt;
    // Joining the digits before and after the point does the scaling, with no floating point: "12"
    // and "34" make 1234.
    const qint64 value = (m.captured(2) + m.captured(3)).toLongLong();
    // The sign is applied last because "-0.50" would lose it if the whole part were read as a
    // number first.
    return m.captured(1).isEmpty() ? value : -value;
}

// One built invoice: what the store holds and the files made of it.
struct Built {
    Invoice invoice;
    QList<InvoiceLine> lines;
    QByteArray xml, pdf, facturX;
    // build() leaves these empty; initTestCase sets them when it writes the files.
    QString xmlPath, pdfPath, facturXPath;
};

} // namespace

// initTestCase does the costly work once: it builds each case through a store, writes its files
// and runs the validator over them together. The test slots then look up results in m_built and
// m_verdicts, so they depend on it but not on each other.
class TestEInvoiceFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    QDir m_dir;  // where the files go: HW_EINVOICE_OUT to keep them for a look, else a temporary folder
    // Keyed by case name and therefore sorted by name, not in the order of cases().
    QMap<QString, Built> m_built;
    QMap<QString, QString> m_verdicts;  // xml path -> the validator's lines about it
    QString m_brokenPath;

    // Takes the way of a real invoice: settings, client, project and entries go into the store,
    // the invoice is created from them, and the files are made from what the store gives back.
    // Whatever the store changes or loses thus shows up in the checks. An invoice that can't
    // become an e-invoice ends the run through qFatal, because the QVERIFY macros can't be used in
    // a function that returns a value.
    Built build(const Case &c, const QString &folder)
    {
        // Each case has a folder of its own, so its store holds one client and one invoice.
        std::unique_ptr<Repo> repo = Repo::open(folder);
        for (auto it = c.business.cbegin(); it != c.business.cend(); ++it)
            repo->setSetting(it.key(), it.value());
        repo->setSetting(QLatin1String(EInvoiceKeys::AttachFacturX), QStringLiteral("1"));  // outside the EU too
        const Party &p = c.client;
        const qint64 clientId = repo->addClient(p.name, p.currency, p.address, p.country, QString(), p.tax, p.iso);
        const qint64 project = repo->addProject(clientId, QStringLiteral("Design"), c.rateMinor);
        const QDateTime from(QDate(2026, 11, 1), QTime(0, 0));
        // The end is exclusive, so the period is the whole of November.
        const QDateTime to(QDate(2026, 12, 1), QTime(0, 0));
        // The entries start at 09:00 on successive days from 2 November, which keeps them inside
        // the period.
        for (int i = 0; i < c.tracked.size(); ++i)
            repo->addEntry(project, QStringLiteral("work"), from.addDays(i + 1).addSecs(9 * 3600), c.tracked[i]);
        QList<InvoiceLine> lines;
        for (const auto &[proj, line] : repo->unbilled(clientId, from, to))
            lines << line;
        // Added after the tracked lines, whose number depends on how the store groups the entries.
        lines << c.byHand;
        // Read back from the store, so the client carries its id and its values as stored.
        Client client;
        for (const Client &each : repo->clients())
            if (each.id == clientId)
                client = each;
        const QDateTime issued(QDate(2026, 12, 4), QTime(0, 0));
        const qint64 id = repo->createInvoice(client, QStringLiteral("2026-042"), issued, issued.addDays(14), from, to,
                                              lines, c.taxBp, c.payLink, c.notes, {project});
        Built b;
        // The stored invoice is fetched again because its subtotal, tax and total are what the XML
        // is later compared with.
        for (const Invoice &each : repo->invoices())
            if (each.id == id)
                b.invoice = each;
        b.lines = repo->invoiceLines(id);
        const SellerIdentity seller = SellerIdentity::of(*repo);
        const QStringList lacks = eInvoiceLacks(seller, client, b.invoice, b.lines);
        if (!lacks.isEmpty())
            qFatal("%s lacks %s", qPrintable(c.name), qPrintable(lacks.join(", ")));
        // As the screens make it: every character printable, the tax case under the totals.
        const PdfPlan plan = pdfPlan(*repo, b.invoice, client, b.lines);
        // A plain PDF carries no XML, so the attachment checks would have nothing to look at.
        if (!plan.facturX())
            qFatal("%s goes out plain: %s", qPrintable(c.name), qPrintable(plan.plainReason()));
        // Made apart from the copy inside the Factur-X file, so that facturXPdf can compare the
        // two byte for byte.
        b.xml = ciiXml(seller, client, b.invoice, b.lines);
        // Needs the same tax note as the plan; otherwise its text would differ from that of the
        // Factur-X file.
        b.pdf = buildInvoicePdf(Business::of(*repo), client, b.invoice, b.lines, plan.taxNote);
        b.facturX = invoicePdf(*repo, plan, b.invoice, client, b.lines);
        return b;
    }

private slots:
    void initTestCase()
    {
        // A failed check here makes Qt Test skip the other slots, so the run ends with one clear
        // message instead of a row of odd failures.
        for (const char *tool : {"xmllint", "java", "python3", "qpdf", "pdfdetach", "pdfinfo", "pdftotext"})
            QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(),
                     qPrintable(QStringLiteral("%1 is missing: run scripts/setup.sh").arg(QLatin1String(tool))));
        // Checked by its path, because a jar is not a program that findExecutable could find.
        QVERIFY(QFile::exists(QStringLiteral("/usr/share/java/Saxon-HE.jar")));

        const QString keep = qEnvironmentVariable("HW_EINVOICE_OUT");
        // These paths are handed to the validator and later serve as keys for its verdicts. Making
        // a relative folder absolute keeps them independent of the working directory.
        m_dir.setPath(keep.isEmpty() ? m_tmp.path() : QDir(keep).absolutePath());
        QVERIFY(m_dir.mkpath(QStringLiteral(".")));
        QStringList files;
        int n = 0;
        for (const Case &c : cases()) {
            const QString base = m_dir.filePath(QString::number(++n));
            // A kept folder may still hold the store of an earlier run, and opening that again
            // would add a second client and invoice to it.
            QDir(base).removeRecursively();
            QDir().mkpath(base);
            Built b = build(c, base);
            b.xmlPath = base + QStringLiteral("/invoice.xml");
            b.pdfPath = base + QStringLiteral("/plain.pdf");
            b.facturXPath = base + QStringLiteral("/factur-x.pdf");
            writeFile(b.xmlPath, b.xml);
            writeFile(b.pdfPath, b.pdf);
            writeFile(b.facturXPath, b.facturX);
            files << b.xmlPath;
            // The map takes a copy, so the paths have to be set before this.
            m_built.insert(c.name, b);
        }
        // The same check must be able to fail: one invoice whose grand total is off by one cent.
        QByteArray broken = m_built.first().xml;
        const QStringList grand = elements(broken, QStringLiteral("GrandTotalAmount"));
        // The replacement below changes each match, so there must be exactly one.
        QCOMPARE(grand.size(), 1);
        // EUR fits because the map's first entry by name is a 19% EUR case. A new case that sorts
        // before it in another currency would need a change here.
        const qint64 wrong = *minorOf(grand[0], QStringLiteral("EUR")) + 1;
        // The cents are padded to two digits: 12305 becomes "123.05", where plain joining would
        // give "123.5".
        broken.replace(("<ram:GrandTotalAmount>" + grand[0] + "</ram:GrandTotalAmount>").toUtf8(),
                       "<ram:GrandTotalAmount>" + QByteArray::number(wrong / 100) + '.'
                           + QByteArray::number(wrong % 100).rightJustified(2, '0') + "</ram:GrandTotalAmount>");
        m_brokenPath = m_dir.filePath(QStringLiteral("broken-total.xml"));
        writeFile(m_brokenPath, broken);
        files << m_brokenPath;

        int code = -1;
        const QString out = run(QStringLiteral(HW_TEST_DATA "/einvoice/validate.sh"), files, &code);
        // Exit code 1 is expected, as the broken file has to fail. Other codes mean the script
        // itself didn't get through, and its output is shown.
        QVERIFY2(code == 0 || code == 1, qPrintable(out));
        // "FILE: valid", or "FILE:" followed by indented failed rules.
        QString current;
        for (const QString &line : out.split(u'\n', Qt::SkipEmptyParts)) {
            if (!line.startsWith(u' ')) {
                // The path ends at the first colon, so an output folder with a colon in its name
                // would give keys that no lookup finds.
                current = line.section(u':', 0, 0);
                m_verdicts[current] = line.section(u':', 1).trimmed();
            } else {
                // Failed rules are added to the verdict of the file named last, one to a line,
                // which leaves it different from "valid".
                m_verdicts[current] += u'\n' + line.trimmed();
            }
        }
        qInfo().noquote() << "validate.sh:\n" + out;
    }

    // The other two data functions call this one, so each case gets a row in three tests.
    void passesTheOfficialValidation_data()
    {
        QTest::addColumn<QString>("name");
        for (const Case &c : cases())
            QTest::newRow(qPrintable(c.name)) << c.name;
    }

    void passesTheOfficialValidation()
    {
        QFETCH(QString, name);
        const Built &b = m_built[name];
        // A file the validator said nothing about has an empty verdict and fails as well.
        QCOMPARE(m_verdicts.value(b.xmlPath), QStringLiteral("valid"));
    }

    void brokenTotalIsCaught()
    {
        // BR-CO-15 demands that the total with VAT equal the total without VAT plus the VAT.
        // Raising the grand total alone by a cent breaks exactly that sum.
        const QString verdict = m_verdicts.value(m_brokenPath);
        QVERIFY2(verdict.contains(QLatin1String("BR-CO-15")), qPrintable(verdict));
    }

    // The file says what the PDF says: the stored sums and each line's amount to the minor unit,
    // the hours and rate of each line, and the category the tax situation calls for.
    void carriesTheStoredSums_data() { passesTheOfficialValidation_data(); }

    void carriesTheStoredSums()
    {
        QFETCH(QString, name);
        const Built &b = m_built[name];
        const QList<Case> all = cases();
        // The list is held in a variable because each call of cases() makes a new one, and both
        // iterators must come from the same list.
        const Case c = *std::find_if(all.cbegin(), all.cend(), [&](const Case &each) { return each.name == name; });
        const QString cur = b.invoice.currency;
        // Gives no value when the element is absent, repeated or wrongly scaled, and each of these
        // then fails the comparison.
        auto single = [&](const char *element) {
            const QStringList values = elements(b.xml, QLatin1String(element));
            return values.size() == 1 ? minorOf(values[0], cur) : std::nullopt;
        };
        QCOMPARE(single("TaxBasisTotalAmount"), std::optional<qint64>(b.invoice.subtotal));
        QCOMPARE(single("TaxTotalAmount"), std::optional<qint64>(b.invoice.tax));
        QCOMPARE(single("GrandTotalAmount"), std::optional<qint64>(b.invoice.total));
        // build() records no payment, so the whole total is still due.
        QCOMPARE(single("DuePayableAmount"), std::optional<qint64>(b.invoice.total));

        // Line totals: the header's LineTotalAmount comes last.
        const QStringList lineTotals = elements(b.xml, QStringLiteral("LineTotalAmount"));
        // One total for each line plus the header's. Checking the count first keeps the indexing
        // below within the list.
        QCOMPARE(lineTotals.size(), b.lines.size() + 1);
        const QStringList quantities = elements(b.xml, QStringLiteral("BilledQuantity"));
        QCOMPARE(quantities.size(), b.lines.size());
        for (int i = 0; i < b.lines.size(); ++i) {
            const InvoiceLine &l = b.lines[i];
            // Worked out from the stored minutes and rate, so this also proves that the XML keeps
            // the lines in the store's order.
            QCOMPARE(minorOf(lineTotals[i], cur), std::optional<qint64>(amountFor(l.minutes, l.rateMinor)));
            // A negative rate is written as a positive price for negative hours.
            const double hours = (l.rateMinor < 0 ? -l.minutes : l.minutes) / 60.0;
            QVERIFY2(qAbs(quantities[i].toDouble() - hours) < 0.00005, qPrintable(quantities[i]));
        }
        QVERIFY(b.xml.contains("unitCode=\"HUR\""));
        const QStringList categories = elements(b.xml, QStringLiteral("CategoryCode"));
        // The code can appear on each line and in the tax breakdown. Comparing sets ignores how
        // often it occurs but fails if a second category slips in.
        QCOMPARE(QSet<QString>(categories.cbegin(), categories.cend()), QSet<QString>{c.category});
        QCOMPARE(elements(b.xml, QStringLiteral("InvoiceCurrencyCode")), QStringList{cur});
    }

    void facturXPdf_data() { passesTheOfficialValidation_data(); }

    void facturXPdf()
    {
        QFETCH(QString, name);
        const Built &b = m_built[name];
        // PDF/A-3 is based on PDF 1.7.
        QVERIFY(b.facturX.startsWith("%PDF-1.7"));

        int code = -1;
        const QString check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), b.facturXPath}, &code);
        // qpdf exits with 3 for mere warnings, so those fail the test too.
        QVERIFY2(code == 0, qPrintable(check));

        const QString list = run(QStringLiteral("pdfdetach"), {QStringLiteral("-list"), b.facturXPath});
        // The tool says "1 embedded files" even for a single one. The number before the name is
        // what -save takes below.
        QVERIFY2(list.contains(QLatin1String("1 embedded files")) && list.contains(QLatin1String("1: factur-x.xml")),
                 qPrintable(list));
        const QString saved = QFileInfo(b.facturXPath).dir().filePath(QStringLiteral("detached.xml"));
        run(QStringLiteral("pdfdetach"), {QStringLiteral("-save"), QStringLiteral("1"), QStringLiteral("-o"), saved,
                                         b.facturXPath});
        QCOMPARE(readFile(saved), b.xml);

        const QString meta = run(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), b.facturXPath});
        // Part 3 of PDF/A is the one that allows attachments of any type. The fx properties are
        // not among those PDF/A predefines, so the metadata must also describe their schema, which
        // the last string looks for.
        for (const char *expected : {"<pdfaid:part>3</pdfaid:part>", "<pdfaid:conformance>B</pdfaid:conformance>",
                                     "<fx:DocumentType>INVOICE</fx:DocumentType>",
                                     "<fx:DocumentFileName>factur-x.xml</fx:DocumentFileName>",
                                     "<fx:Version>1.0</fx:Version>",
                                     "<fx:ConformanceLevel>EN 16931</fx:ConformanceLevel>",
                                     "<pdfaSchema:prefix>fx</pdfaSchema:prefix>"})
            QVERIFY2(meta.contains(QLatin1String(expected)), expected);

        // The attachment is the document's associated file, an alternative form of the invoice,
        // and the pages declare their colours through the sRGB output intent.
        const QJsonObject objects = qpdfObjects(b.facturXPath);
        // qpdf writes a reference as a string such as "12 0 R" and files the object under "obj:12
        // 0 R". This follows one such step and returns other values unchanged, so callers needn't
        // know which entries are stored indirectly.
        auto value = [&](const QJsonValue &v) {
            return v.isString() && v.toString().endsWith(QLatin1String(" R"))
                ? objects[QStringLiteral("obj:") + v.toString()].toObject()[QStringLiteral("value")]
                : v;
        };
        const QJsonObject trailer = objects[QStringLiteral("trailer")].toObject()[QStringLiteral("value")].toObject();
        const QJsonObject catalog = value(trailer[QStringLiteral("/Root")]).toObject();
        const QJsonArray af = value(catalog[QStringLiteral("/AF")]).toArray();
        QCOMPARE(af.size(), 1);
        const QJsonObject attachment = value(af[0]).toObject();
        QCOMPARE(attachment[QStringLiteral("/AFRelationship")].toString(), QStringLiteral("/Alternative"));
        // The "u:" is how qpdf's JSON marks a text string; it is not part of the file name.
        QCOMPARE(value(attachment[QStringLiteral("/UF")]).toString(), QStringLiteral("u:factur-x.xml"));
        // Both the array and its first entry may be references, hence the two steps. An empty
        // array ends as an empty object and fails the next comparison.
        const QJsonObject intent = value(value(catalog[QStringLiteral("/OutputIntents")]).toArray().at(0)).toObject();
        QCOMPARE(intent[QStringLiteral("/S")].toString(), QStringLiteral("/GTS_PDFA1"));
        // The profile is a stream, which qpdf lists without a "value" entry, so the check is that
        // the object exists.
        QVERIFY(objects.contains(QStringLiteral("obj:") + intent[QStringLiteral("/DestOutputProfile")].toString()));

        // A reader sees the same document as without the attachment.
        const QStringList text{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
        // The final "-" sends the text to standard output, where run() picks it up.
        QCOMPARE(run(QStringLiteral("pdftotext"), text + QStringList{b.facturXPath, QStringLiteral("-")}),
                 run(QStringLiteral("pdftotext"), text + QStringList{b.pdfPath, QStringLiteral("-")}));
    }

private:
    static QJsonObject qpdfObjects(const QString &path)
    {
        QByteArray raw;
        // Takes the raw bytes, because a warning on standard error mixed into the text would spoil
        // the JSON.
        run(QStringLiteral("qpdf"), {QStringLiteral("--json=2"), QStringLiteral("--json-key=qpdf"), path}, nullptr, &raw);
        QJsonObject objects;
        // Version 2 of the format splits this key into an array, a header part and the objects.
        // Merging the parts lets callers look up "trailer" and "obj:…" in one place.
        for (const QJsonValue &part : QJsonDocument::fromJson(raw).object()[QStringLiteral("qpdf")].toArray()) {
            const QJsonObject o = part.toObject();
            for (auto it = o.begin(); it != o.end(); ++it)
                objects.insert(it.key(), it.value());
        }
        return objects;
    }
};

// Laying out text with fonts for the PDFs needs a QGuiApplication, created before the test object
// and destroyed after it. The exit code is Qt Test's, so a failure shows as non-zero.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TestEInvoiceFiles test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_einvoice_files.moc"
