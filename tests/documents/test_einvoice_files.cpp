// E-invoices of invoices built through the store, in every format a client can take (Factur-X's
// EN 16931 CII, XRechnung CII and UBL, Peppol BIS Billing 3.0 UBL), judged by the official
// validation artefacts (schema and business rules, run by fixtures/einvoice/validate.sh: every file
// with --rules en16931, every XRechnung file also with --rules xrechnung), and their Factur-X PDFs
// read back with qpdf and poppler's tools. HW_EINVOICE_OUT keeps every file made for a look.

#include "core/einvoice.h"
#include "core/einvoice_format.h"
#include "core/units.h"
#include "documents/factur_x.h"
#include "documents/invoice_document.h"
#include "documents/invoice_pdf.h"
#include "store/repo.h"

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

struct Party {
    QString name, currency, address, country;
    QMap<QString, QString> tax;
    QString iso = {};  // where the country table has no row of the client's country
    // The structured details; where empty, the test gives an e-mail address and a purchase order
    // number (what a client of Peppol or XRechnung would have told), and the post code and city
    // come from the address.
    QString endpointScheme = {}, endpointId = {}, buyerReference = {}, postCode = {}, city = {};
};

// Every format, and the file each case writes in it.
const QList<QPair<EInvoiceFormat, QString>> kFormats{
    {EInvoiceFormat::FacturX, QStringLiteral("invoice.xml")},
    {EInvoiceFormat::XRechnungCii, QStringLiteral("xrechnung-cii.xml")},
    {EInvoiceFormat::XRechnungUbl, QStringLiteral("xrechnung-ubl.xml")},
    {EInvoiceFormat::Peppol, QStringLiteral("peppol.xml")},
};

struct Case {
    QString name;
    Settings business;
    Party client;
    qint64 rateMinor;                 // of the tracked project, per hour
    QList<int> tracked;               // minutes of the tracked entries, one project
    QList<InvoiceLine> byHand;        // lines added in the editor
    qint64 taxBp;
    QString notes, payLink;
    QString category;                 // the VAT category the XML must carry
};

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

Settings french()
{
    return {{"biz_country", "EU"},
            {"biz_name", "Atelier Lumière"},
            {"biz_address", "12 rue de la Paix\n75002 Paris"},
            {"biz_tax:VAT ID", "FR40303265045"}};
}

Settings austrianWithoutPrefix()
{
    return {{"biz_country", "EU"},
            {"biz_country_iso", "AT"},
            {"biz_name", "Donau Code"},
            {"biz_address", "Ringstraße 1\n1010 Wien\nÖsterreich"},
            {"biz_tax:VAT ID", "U12345678"},
            {"biz_bank:IBAN", "AT61 1904 3002 3457 3201"}};
}

Settings greek()
{
    return {{"biz_country", "EU"},
            {"biz_name", "Aegean Pixels"},
            {"biz_address", "Ermou 10\n105 63 Athens"},
            {"biz_tax:VAT ID", "EL123456789"}};
}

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

// What XRechnung asks of every seller besides: a contact (BG-6).
Settings withContact(Settings s, const QString &name)
{
    s.insert(settings::BizContactName.key(), name);
    s.insert(settings::BizContactPhone.key(), QStringLiteral("+49 30 1234567"));
    s.insert(settings::BizContactEmail.key(), QStringLiteral("billing@seller.example"));
    return s;
}

Settings belgian()
{
    return {{"biz_country", "EU"},
            {"biz_name", "Brussels Pixel SRL"},
            {"biz_address", "Rue Neuve 12\n1000 Bruxelles"},
            {"biz_tax:VAT ID", "BE0403170701"},
            {"biz_bank:Account holder", "Brussels Pixel SRL"},
            {"biz_bank:IBAN", "BE68 5390 0754 7034"},
            {settings::BizEndpointScheme.key(), "0208"},
            {settings::BizEndpointId.key(), "0403.170.701"}};
}

Settings dutch()
{
    return {{"biz_country", "EU"},
            {"biz_name", "Polder Code BV"},
            {"biz_address", "Keizersgracht 100\n1015 CW Amsterdam"},
            {"biz_tax:VAT ID", "NL123456789B01"},
            {"biz_bank:IBAN", "NL91 ABNA 0417 1643 00"},
            {settings::BizEndpointScheme.key(), "EM"},
            {settings::BizEndpointId.key(), "invoices@polder.example"}};
}

Party germanPublicBuyer()
{
    Party p{"Bundesamt für Beispiele", "EUR", "Postfach 1234\nMusterweg 5\n53113 Bonn", "EU", {}, "DE"};
    p.endpointScheme = "0204";
    p.endpointId = "04011000-1234512345-06";
    p.buyerReference = "04011000-1234512345-06";  // the Leitweg-ID is also the buyer reference
    return p;
}

Party belgianCompany()
{
    Party p{"Antwerp Logistics NV", "EUR", "Meir 1\n2000 Antwerpen", "EU", {{"VAT ID", "BE0477112514"}}};
    p.endpointScheme = "0208";
    p.endpointId = "0477112514";
    p.buyerReference = "PO-2026-118";
    return p;
}

Party swissCompany()
{
    Party p{"Alpen Software AG", "CHF", "Bahnhofstrasse 1\n8001 Zürich", "XX", {{"Tax ID", "CHE-123.456.789"}}, "CH"};
    p.endpointScheme = "EM";
    p.endpointId = "ap@alpen.example";
    p.buyerReference = "Kostenstelle 42";
    return p;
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
        // The Emirates have no post codes; XRechnung asks for one, so the client's is given as such.
        {"Arabic client in the Emirates", german(),
         {"شركة البرمجيات العربية", "EUR", "شارع الشيخ زايد ١\nدبي", "AE", {{"TRN", "100123456700003"}}, {}, {}, {}, {},
          "00000", "دبي"},
         10000, {45}, {{"تصميم الموقع", 30, 10000}}, 0, "شكرا لكم", "", "O"},
        {"emoji in names, lines and notes", german(),
         {"Rocket 🚀 Labs B.V. 🎉", "EUR", "Herengracht 1\n1015 BA Amsterdam", "EU", {{"VAT ID", "NL123456789B01"}}},
         9500, {30}, {{"Launch party 🎉 👍🏽", 60, 9500}}, 0, "Thanks 🚀", "", "AE"},
        // The cases of issue 28: a German public buyer (XRechnung, Leitweg-ID), Belgian B2B on
        // Peppol with enterprise numbers as endpoints, reverse charge from the Netherlands to
        // Belgium, and a French seller's service to a Swiss company (not subject to EU VAT).
        {"German seller to a German public buyer (Leitweg-ID)", german(), germanPublicBuyer(), 9500, {120, 45},
         {}, 1900, "", "", "S"},
        {"Belgian seller to a Belgian company (0208 endpoints)", belgian(), belgianCompany(), 8500, {240, 30}, {}, 2100,
         "", "", "S"},
        {"Dutch seller to a Belgian company: reverse charge", dutch(), belgianCompany(), 9000, {180}, {}, 0,
         "", "", "AE"},
        {"French seller to a Swiss company: not subject", french(), swissCompany(), 11000, {90, 15}, {}, 0, "",
         "https://pay.example.com/inv/ch", "O"},
        // Rates at which quantities in hours to four decimals missed the line amount by more than
        // Peppol allows; in yen no unit fits an amount that is not whole, so the line is one lump.
        {"NOK 1,200/h: one minute", german(), usClient("NOK"), 120000, {1, 13}, {}, 0, "", "", "O"},
        {"EUR 650/h: seven minutes", german(), berlinClient(), 65000, {7, 13, 9}, {}, 1900, "", "", "S"},
        {"SEK 1,250/h: thirteen minutes", german(), usClient("SEK"), 125000, {13}, {}, 0, "", "", "O"},
        {"JPY 12,500/h: seven minutes, a lump", british(), usClient("JPY"), 12500, {7, 60},
         {{"Call", 7, 5000}, {"Review", 7, 6000}}, 0, "", "", "O"},
        {"credit note: a negative total", german(), berlinClient(), 9500, {},
         {{"Refund for cancelled workshop", -120, 9500}}, 1900, "", "", "S"},
    };
}

QString run(const QString &program, const QStringList &args, int *exitCode = nullptr, QByteArray *raw = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(600000))
        qFatal("%s did not finish", qPrintable(program));
    if (exitCode)
        *exitCode = p.exitCode();
    const QByteArray out = p.readAllStandardOutput();
    if (raw)
        *raw = out;
    return QString::fromUtf8(out) + QString::fromUtf8(p.readAllStandardError());
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The text of every element `name` ("GrandTotalAmount") of the ram (or `prefix`) namespace, in order.
QStringList elements(const QByteArray &xml, const QString &name, const QString &prefix = QStringLiteral("ram"))
{
    QStringList out;
    const QRegularExpression re(QStringLiteral("<%2:%1(?: [^>]*)?>([^<]*)</%2:%1>").arg(name, prefix));
    for (auto it = re.globalMatch(QString::fromUtf8(xml)); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

// A decimal amount of the XML read back as minor units of `currency`; reads only what the
// currency's digits allow, so a wrongly scaled amount does not pass.
std::optional<qint64> minorOf(const QString &amount, const QString &currency)
{
    const int digits = minorDigits(currency);
    const QRegularExpression form(QStringLiteral("^(-?)(\\d+)(?:\\.(\\d{%1}))?$").arg(digits));
    const QRegularExpressionMatch m = form.match(amount);
    if (!m.hasMatch() || (digits > 0 && m.captured(3).isEmpty() && amount != QLatin1String("0")))
        return std::nullopt;
    const qint64 value = (m.captured(2) + m.captured(3)).toLongLong();
    return m.captured(1).isEmpty() ? value : -value;
}

// The CII's line items, each as its XML text.
QStringList lineItems(const QByteArray &xml)
{
    QStringList out;
    const QRegularExpression re(QStringLiteral("<ram:IncludedSupplyChainTradeLineItem>.*?</ram:IncludedSupplyChainTradeLineItem>"),
                                QRegularExpression::DotMatchesEverythingOption);
    for (auto it = re.globalMatch(QString::fromUtf8(xml)); it.hasNext();)
        out << it.next().captured(0);
    return out;
}

// A decimal number of the XML as a fraction: numerator and power-of-ten denominator.
std::pair<qint64, qint64> fraction(const QString &number)
{
    const qsizetype point = number.indexOf(u'.');
    qint64 den = 1;
    for (qsizetype i = point < 0 ? number.size() : point + 1; i < number.size(); ++i)
        den *= 10;
    return {QString(number).remove(u'.').toLongLong(), den};
}

// |quantity × price ÷ base − amount| ≤ half a minor unit of a currency of `digits` decimals,
// computed exactly on the texts of the file.
bool withinHalfMinor(const QString &quantity, const QString &price, const QString &base, qint64 amountMinor, int digits)
{
    const auto [qn, qd] = fraction(quantity);
    const auto [pn, pd] = fraction(price);
    const auto [bn, bd] = fraction(base);
    qint64 scale = 1;
    for (int i = 0; i < digits; ++i)
        scale *= 10;
    // quantity × price ÷ base in minor units = qn·pn·bd·scale / (qd·pd·bn)
    const __int128 lhs = __int128(qn) * pn * bd * scale;
    const __int128 den = __int128(qd) * pd * bn;
    const __int128 diff = lhs - __int128(amountMinor) * den;
    return 2 * (diff < 0 ? -diff : diff) <= den;
}

// One built invoice: what the store holds and the files made of it.
struct Built {
    Invoice invoice;
    QList<InvoiceLine> lines;
    QByteArray xml, pdf, facturX;
    QString xmlPath, pdfPath, facturXPath;
    QMap<EInvoiceFormat, QByteArray> files;  // every format's XML, the Factur-X CII included
    QMap<EInvoiceFormat, QString> paths;
    QMap<EInvoiceFormat, QString> names;     // the name "Save e-invoice" proposes
};

} // namespace

class TestEInvoiceFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    QDir m_dir;  // where the files go: HW_EINVOICE_OUT to keep them for a look, else a temporary folder
    QMap<QString, Built> m_built;
    QMap<QString, QString> m_verdicts;  // xml path -> the validator's lines about it
    QMap<QString, QString> m_clients;     // case -> client name
    QMap<QString, QString> m_xrVerdicts;  // the same with the XRechnung rules
    QString m_brokenPath, m_brokenUblPath;

    static void validate(const QStringList &args, QMap<QString, QString> &verdicts)
    {
        int code = -1;
        const QString out = run(QStringLiteral(HW_TEST_DATA "/einvoice/validate.sh"), args, &code);
        QVERIFY2(code == 0 || code == 1, qPrintable(out));
        // "FILE: valid", or "FILE:" followed by indented failed rules.
        QString current;
        for (const QString &line : out.split(u'\n', Qt::SkipEmptyParts)) {
            if (!line.startsWith(u' ')) {
                current = line.section(u':', 0, 0);
                verdicts[current] = line.section(u':', 1).trimmed();
            } else {
                verdicts[current] += u'\n' + line.trimmed();
            }
        }
        qInfo().noquote() << "validate.sh " + args.first() + u' ' + args.value(1) + ":\n" + out;
    }

    Built build(const Case &c, const QString &folder)
    {
        std::unique_ptr<Repo> repo = Repo::open(folder);
        const Settings business = withContact(c.business, QStringLiteral("Kim Example"));
        for (auto it = business.cbegin(); it != business.cend(); ++it)
            repo->setSetting(it.key(), it.value());
        repo->setSetting(settings::AttachFacturX.key(), QStringLiteral("1"));  // outside the EU too
        const Party &p = c.client;
        Client record;
        record.name = p.name;
        record.currency = p.currency;
        record.address = p.address;
        record.country = p.country;
        record.taxInfo = p.tax;
        record.countryIso = p.iso;
        record.endpointScheme = p.endpointScheme.isEmpty() ? QStringLiteral("EM") : p.endpointScheme;
        record.endpointId = p.endpointId.isEmpty() ? QStringLiteral("invoices@client.example") : p.endpointId;
        record.buyerReference = p.buyerReference.isEmpty() ? QStringLiteral("PO-4711") : p.buyerReference;
        record.postCode = p.postCode;
        record.city = p.city;
        const qint64 clientId = repo->addClient(record);
        const qint64 project = repo->addProject(clientId, QStringLiteral("Design"), c.rateMinor);
        const QDateTime from(QDate(2026, 11, 1), QTime(0, 0));
        const QDateTime to(QDate(2026, 12, 1), QTime(0, 0));
        for (int i = 0; i < c.tracked.size(); ++i)
            repo->addEntry(project, QStringLiteral("work"), from.addDays(i + 1).addSecs(9 * 3600), c.tracked[i]);
        QList<InvoiceLine> lines;
        for (const auto &[proj, line] : repo->unbilled(clientId, from, to))
            lines << line;
        lines << c.byHand;
        Client client;
        for (const Client &each : repo->clients())
            if (each.id == clientId)
                client = each;
        const QDateTime issued(QDate(2026, 12, 4), QTime(0, 0));
        const qint64 id = repo->createInvoice(client, QStringLiteral("2026-042"), issued, issued.addDays(14), from, to,
                                              lines, c.taxBp, c.payLink, c.notes, {project}, client.buyerReference);
        Built b;
        for (const Invoice &each : repo->invoices())
            if (each.id == id)
                b.invoice = each;
        b.lines = repo->invoiceLines(id);
        const SellerIdentity seller = repo->seller();
        const QStringList lacks = eInvoiceLacks(seller, client, b.invoice, b.lines);
        if (!lacks.isEmpty())
            qFatal("%s lacks %s", qPrintable(c.name), qPrintable(lacks.join(", ")));
        // As the screens make it: every character printable, the tax case under the totals.
        const PdfPlan plan = pdfPlan(*repo, b.invoice, client, b.lines);
        if (!plan.facturX())
            qFatal("%s goes out plain: %s", qPrintable(c.name), qPrintable(plan.plainReason()));
        b.xml = ciiXml(seller, client, b.invoice, b.lines);
        b.pdf = buildInvoicePdf(plan.invoice);
        b.facturX = invoicePdf(plan);
        // Every format through the store's path: the client's choice decides what "Save
        // e-invoice" writes; the Factur-X choice writes the CII its PDF carries.
        for (const auto &[format, file] : kFormats) {
            client.eInvoiceFormat = QLatin1String(einvoice::info(format).code);
            repo->updateClient(client);
            const QStringList missing = eInvoiceLacks(*repo, b.invoice, client, b.lines);
            if (!missing.isEmpty())
                qFatal("%s as %s lacks %s", qPrintable(c.name), einvoice::info(format).code,
                       qPrintable(missing.join(", ")));
            b.files.insert(format, eInvoiceXml(*repo, b.invoice, client, b.lines));
            b.names.insert(format, xmlFileName(b.invoice, client, xmlFormat(*repo, client)));
        }
        return b;
    }

private slots:
    void initTestCase()
    {
        for (const char *tool : {"xmllint", "java", "python3", "qpdf", "pdfdetach", "pdfinfo", "pdftotext"})
            QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(),
                     qPrintable(QStringLiteral("%1 is missing: run scripts/setup.sh").arg(QLatin1String(tool))));
        QVERIFY(QFile::exists(QStringLiteral("/usr/share/java/Saxon-HE.jar")));

        const QString keep = qEnvironmentVariable("HW_EINVOICE_OUT");
        m_dir.setPath(keep.isEmpty() ? m_tmp.path() : QDir(keep).absolutePath());
        QVERIFY(m_dir.mkpath(QStringLiteral(".")));
        QStringList files, xrFiles;
        int n = 0;
        for (const Case &c : cases()) {
            const QString base = m_dir.filePath(QString::number(++n));
            QDir(base).removeRecursively();
            QDir().mkpath(base);
            Built b = build(c, base);
            m_clients.insert(c.name, c.client.name);
            b.xmlPath = base + QStringLiteral("/invoice.xml");
            b.pdfPath = base + QStringLiteral("/plain.pdf");
            b.facturXPath = base + QStringLiteral("/factur-x.pdf");
            writeFile(b.xmlPath, b.xml);
            writeFile(b.pdfPath, b.pdf);
            writeFile(b.facturXPath, b.facturX);
            for (const auto &[format, file] : kFormats) {
                const QString path = base + u'/' + file;
                writeFile(path, b.files[format]);
                b.paths.insert(format, path);
                files << path;
                if (einvoice::isXRechnung(format))
                    xrFiles << path;
            }
            m_built.insert(c.name, b);
        }
        // The same check must be able to fail: one invoice whose grand total is off by one cent.
        QByteArray broken = m_built.first().xml;
        const QStringList grand = elements(broken, QStringLiteral("GrandTotalAmount"));
        QCOMPARE(grand.size(), 1);
        const qint64 wrong = *minorOf(grand[0], QStringLiteral("EUR")) + 1;
        broken.replace(("<ram:GrandTotalAmount>" + grand[0] + "</ram:GrandTotalAmount>").toUtf8(),
                       "<ram:GrandTotalAmount>" + QByteArray::number(wrong / 100) + '.'
                           + QByteArray::number(wrong % 100).rightJustified(2, '0') + "</ram:GrandTotalAmount>");
        m_brokenPath = m_dir.filePath(QStringLiteral("broken-total.xml"));
        writeFile(m_brokenPath, broken);
        files << m_brokenPath;
        // The same for UBL, and for the XRechnung rules: a UBL file without its buyer reference.
        QByteArray brokenUbl = m_built.first().files[EInvoiceFormat::XRechnungUbl];
        const QByteArray reference = "<cbc:BuyerReference>PO-4711</cbc:BuyerReference>";
        QVERIFY(brokenUbl.contains(reference));
        brokenUbl.replace(reference, "");
        m_brokenUblPath = m_dir.filePath(QStringLiteral("broken-reference-ubl.xml"));
        writeFile(m_brokenUblPath, brokenUbl);
        xrFiles << m_brokenUblPath;

        validate(QStringList{QStringLiteral("--rules"), QStringLiteral("en16931")} + files, m_verdicts);
        // With its warnings: BR-DE-TMP-32 notes an invoice without a date or period of supply.
        validate(QStringList{QStringLiteral("--rules"), QStringLiteral("xrechnung"), QStringLiteral("--warnings")} + xrFiles,
                 m_xrVerdicts);
    }

    void passesTheOfficialValidation_data()
    {
        QTest::addColumn<QString>("name");
        for (const Case &c : cases())
            QTest::newRow(qPrintable(c.name)) << c.name;
    }

    // Every format's file passes the EN 16931 rules of its syntax; the XRechnung ones also the
    // XRechnung rules.
    void passesTheOfficialValidation()
    {
        QFETCH(QString, name);
        const Built &b = m_built[name];
        QCOMPARE(b.paths[EInvoiceFormat::FacturX], b.xmlPath);
        QCOMPARE(b.files[EInvoiceFormat::FacturX], b.xml);
        for (const auto &[format, file] : kFormats) {
            const QString path = b.paths[format];
            QVERIFY2(m_verdicts.value(path) == QLatin1String("valid"),
                     qPrintable(file + QStringLiteral(": ") + m_verdicts.value(path)));
            if (einvoice::isXRechnung(format)) {
                const QString xr = m_xrVerdicts.value(path);
                QVERIFY2(xr.section(u'\n', 0, 0) == QLatin1String("valid"), qPrintable(file + QStringLiteral(" (XRechnung): ") + xr));
                QVERIFY2(!xr.contains(QLatin1String("BR-DE-TMP-32")), qPrintable(file + QStringLiteral(" (XRechnung): ") + xr));
            }
        }
    }

    void brokenTotalIsCaught()
    {
        const QString verdict = m_verdicts.value(m_brokenPath);
        QVERIFY2(verdict.contains(QLatin1String("BR-CO-15")), qPrintable(verdict));
        const QString xr = m_xrVerdicts.value(m_brokenUblPath);
        QVERIFY2(xr.contains(QLatin1String("BR-DE-15")), qPrintable(xr));
    }

    // Each file says which format it is, in its identifiers and in the name it is saved under;
    // UBL files name their endpoints with their schemes.
    void identifiesItsFormat_data() { passesTheOfficialValidation_data(); }

    void identifiesItsFormat()
    {
        QFETCH(QString, name);
        const Built &b = m_built[name];
        const QString base = QStringLiteral("Invoice 2026-042 ") + m_clients[name];
        QCOMPARE(b.names[EInvoiceFormat::FacturX], base + QStringLiteral(".xml"));
        QCOMPARE(b.names[EInvoiceFormat::XRechnungCii], base + QStringLiteral(" (XRechnung CII).xml"));
        QCOMPARE(b.names[EInvoiceFormat::XRechnungUbl], base + QStringLiteral(" (XRechnung UBL).xml"));
        QCOMPARE(b.names[EInvoiceFormat::Peppol], base + QStringLiteral(" (Peppol).xml"));
        const QByteArray xr = "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0";
        const QByteArray peppol = "urn:cen.eu:en16931:2017#compliant#urn:fdc:peppol.eu:2017:poacc:billing:3.0";
        QVERIFY(b.files[EInvoiceFormat::XRechnungCii].contains("<ram:ID>" + xr + "</ram:ID>"));
        QVERIFY(b.files[EInvoiceFormat::XRechnungUbl].contains("<cbc:CustomizationID>" + xr + "</cbc:CustomizationID>"));
        QVERIFY(b.files[EInvoiceFormat::Peppol].contains("<cbc:CustomizationID>" + peppol + "</cbc:CustomizationID>"));
        QVERIFY(b.files[EInvoiceFormat::Peppol].contains(
            "<cbc:ProfileID>urn:fdc:peppol.eu:2017:poacc:billing:01:1.0</cbc:ProfileID>"));
        const bool credit = b.invoice.total < 0;
        QCOMPARE(b.files[EInvoiceFormat::Peppol].contains("<CreditNote "), credit);
        QCOMPARE(b.files[EInvoiceFormat::Peppol].contains("<Invoice "), !credit);
        QVERIFY(b.files[EInvoiceFormat::Peppol].contains("<cbc:EndpointID schemeID="));
    }

    // The issue's cases carry what their buyers' systems route and check by.
    void routedByItsIdentifiers()
    {
        const Built &leitweg = m_built["German seller to a German public buyer (Leitweg-ID)"];
        for (EInvoiceFormat f : {EInvoiceFormat::XRechnungCii, EInvoiceFormat::XRechnungUbl})
            QVERIFY(leitweg.files[f].contains("04011000-1234512345-06"));
        QVERIFY(leitweg.files[EInvoiceFormat::XRechnungUbl].contains(
            "<cbc:EndpointID schemeID=\"0204\">04011000-1234512345-06</cbc:EndpointID>"));
        QVERIFY(leitweg.files[EInvoiceFormat::XRechnungUbl].contains("<cbc:PaymentMeansCode>58</cbc:PaymentMeansCode>"));
        const Built &be = m_built["Belgian seller to a Belgian company (0208 endpoints)"];
        const QByteArray &peppol = be.files[EInvoiceFormat::Peppol];
        QVERIFY(peppol.contains("<cbc:EndpointID schemeID=\"0208\">0403170701</cbc:EndpointID>"));
        QVERIFY(peppol.contains("<cbc:EndpointID schemeID=\"0208\">0477112514</cbc:EndpointID>"));
        QVERIFY(peppol.contains("<cbc:ID>BE68539007547034</cbc:ID>"));
        const Built &rc = m_built["Dutch seller to a Belgian company: reverse charge"];
        QVERIFY(rc.files[EInvoiceFormat::Peppol].contains("<cbc:TaxExemptionReasonCode>VATEX-EU-AE</cbc:TaxExemptionReasonCode>"));
        const Built &ch = m_built["French seller to a Swiss company: not subject"];
        QVERIFY(ch.files[EInvoiceFormat::Peppol].contains("<cbc:TaxExemptionReasonCode>VATEX-EU-O</cbc:TaxExemptionReasonCode>"));
        QVERIFY(ch.files[EInvoiceFormat::XRechnungCii].contains("<ram:RateApplicablePercent>0</ram:RateApplicablePercent>"));
        QVERIFY(ch.files[EInvoiceFormat::XRechnungCii].contains("<ram:TypeCode>1</ram:TypeCode>"));
    }

    // The file says what the PDF says: the stored sums and each line's amount to the minor unit,
    // the hours and rate of each line, and the category the tax situation calls for.
    void carriesTheStoredSums_data() { passesTheOfficialValidation_data(); }

    void carriesTheStoredSums()
    {
        QFETCH(QString, name);
        const Built &b = m_built[name];
        const QList<Case> all = cases();
        const Case c = *std::find_if(all.cbegin(), all.cend(), [&](const Case &each) { return each.name == name; });
        const QString cur = b.invoice.currency;
        // A negative total goes out as a credit note, every amount and quantity turned round.
        const qint64 sign = b.invoice.total < 0 ? -1 : 1;
        auto single = [&](const QByteArray &xml, const char *element, const QString &prefix) {
            const QStringList values = elements(xml, QLatin1String(element), prefix);
            return values.size() == 1 ? minorOf(values[0], cur) : std::nullopt;
        };
        const QByteArray &ubl = b.files[EInvoiceFormat::Peppol];
        for (const QByteArray &cii : {b.xml, b.files[EInvoiceFormat::XRechnungCii]}) {
            QCOMPARE(single(cii, "TaxBasisTotalAmount", "ram"), std::optional<qint64>(sign * b.invoice.subtotal));
            QCOMPARE(single(cii, "TaxTotalAmount", "ram"), std::optional<qint64>(sign * b.invoice.tax));
            QCOMPARE(single(cii, "GrandTotalAmount", "ram"), std::optional<qint64>(sign * b.invoice.total));
            QCOMPARE(single(cii, "DuePayableAmount", "ram"), std::optional<qint64>(sign * b.invoice.total));
            QCOMPARE(elements(cii, QStringLiteral("TypeCode"), "ram").first(), sign < 0 ? QStringLiteral("381") : QStringLiteral("380"));
        }
        QCOMPARE(single(ubl, "TaxExclusiveAmount", "cbc"), std::optional<qint64>(sign * b.invoice.subtotal));
        QCOMPARE(single(ubl, "TaxInclusiveAmount", "cbc"), std::optional<qint64>(sign * b.invoice.total));
        QCOMPARE(single(ubl, "PayableAmount", "cbc"), std::optional<qint64>(sign * b.invoice.total));
        QCOMPARE(elements(ubl, QStringLiteral("TaxAmount"), "cbc").value(0), elements(b.xml, QStringLiteral("TaxTotalAmount")).value(0));

        // Line totals: the header's LineTotalAmount comes last; in UBL, first.
        const QStringList lineTotals = elements(b.xml, QStringLiteral("LineTotalAmount"));
        QCOMPARE(lineTotals.size(), b.lines.size() + 1);
        const QStringList quantities = elements(b.xml, QStringLiteral("BilledQuantity"));
        QCOMPARE(quantities.size(), b.lines.size());
        const QStringList ublTotals = elements(ubl, QStringLiteral("LineExtensionAmount"), "cbc");
        QCOMPARE(ublTotals.size(), b.lines.size() + 1);
        const QStringList ublQuantities =
            elements(ubl, sign < 0 ? QStringLiteral("CreditedQuantity") : QStringLiteral("InvoicedQuantity"), "cbc");
        QCOMPARE(ublQuantities, quantities);
        const QStringList items = lineItems(b.xml);
        QCOMPARE(items.size(), b.lines.size());
        for (int i = 0; i < b.lines.size(); ++i) {
            const InvoiceLine &l = b.lines[i];
            const qint64 amount = sign * amountFor(l.minutes, l.rateMinor);
            QCOMPARE(minorOf(lineTotals[i], cur), std::optional<qint64>(amount));
            QCOMPARE(ublTotals[i + 1], lineTotals[i]);
            // Quantity × price ÷ base quantity is the line amount to within half a minor unit, by
            // this test's own arithmetic (Peppol's R120 allows 0.02); the price is never negative.
            const QByteArray item = items[i].toUtf8();
            const QString price = elements(item, QStringLiteral("ChargeAmount")).value(0);
            const QString base = elements(item, QStringLiteral("BasisQuantity")).value(0, QStringLiteral("1"));
            QVERIFY2(!price.startsWith(u'-'), qPrintable(price));
            QVERIFY2(withinHalfMinor(quantities[i], price, base, amount, minorDigits(cur)),
                     qPrintable(quantities[i] + " x " + price + " / " + base + " vs " + lineTotals[i]));
            // The time it bills, in hours or in minutes, unless a yen amount that is not whole
            // made it one lump whose note says the time and the rate.
            const QString unit = item.contains("unitCode=\"HUR\"") ? "HUR" : item.contains("unitCode=\"MIN\"") ? "MIN" : "C62";
            const qint64 minutes = sign * (l.rateMinor < 0 ? -l.minutes : l.minutes);
            if (unit == QLatin1String("HUR"))
                QCOMPARE(QString(quantities[i]).toDouble() * 60, double(minutes));
            else if (unit == QLatin1String("MIN"))
                QCOMPARE(quantities[i], QString::number(minutes));
            else
                QVERIFY2(minorDigits(cur) == 0 && !elements(item, QStringLiteral("Content")).value(0).isEmpty(), qPrintable(items[i]));
        }
        const QStringList categories = elements(b.xml, QStringLiteral("CategoryCode"));
        QCOMPARE(QSet<QString>(categories.cbegin(), categories.cend()), QSet<QString>{c.category});
        QCOMPARE(elements(b.xml, QStringLiteral("InvoiceCurrencyCode")), QStringList{cur});
        QCOMPARE(elements(ubl, QStringLiteral("DocumentCurrencyCode"), "cbc"), QStringList{cur});
        // The service period (BG-14) is November, the invoice's; each line of tracked time has the
        // days of its entries (BG-26), inside it.
        QCOMPARE(elements(ubl, QStringLiteral("StartDate"), "cbc").value(0), QStringLiteral("2026-11-01"));
        QCOMPARE(elements(ubl, QStringLiteral("EndDate"), "cbc").value(0), QStringLiteral("2026-11-30"));
        const QStringList days = elements(b.xml, QStringLiteral("DateTimeString"), "udt");
        QVERIFY(days.contains(QStringLiteral("20261101")));
        QVERIFY(days.contains(QStringLiteral("20261130")));
    }

    void facturXPdf_data() { passesTheOfficialValidation_data(); }

    void facturXPdf()
    {
        QFETCH(QString, name);
        const Built &b = m_built[name];
        QVERIFY(b.facturX.startsWith("%PDF-1.7"));

        int code = -1;
        const QString check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), b.facturXPath}, &code);
        QVERIFY2(code == 0, qPrintable(check));

        const QString list = run(QStringLiteral("pdfdetach"), {QStringLiteral("-list"), b.facturXPath});
        QVERIFY2(list.contains(QLatin1String("1 embedded files")) && list.contains(QLatin1String("1: factur-x.xml")),
                 qPrintable(list));
        const QString saved = QFileInfo(b.facturXPath).dir().filePath(QStringLiteral("detached.xml"));
        run(QStringLiteral("pdfdetach"), {QStringLiteral("-save"), QStringLiteral("1"), QStringLiteral("-o"), saved,
                                         b.facturXPath});
        QCOMPARE(readFile(saved), b.xml);

        const QString meta = run(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), b.facturXPath});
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
        QCOMPARE(value(attachment[QStringLiteral("/UF")]).toString(), QStringLiteral("u:factur-x.xml"));
        const QJsonObject intent = value(value(catalog[QStringLiteral("/OutputIntents")]).toArray().at(0)).toObject();
        QCOMPARE(intent[QStringLiteral("/S")].toString(), QStringLiteral("/GTS_PDFA1"));
        QVERIFY(objects.contains(QStringLiteral("obj:") + intent[QStringLiteral("/DestOutputProfile")].toString()));

        // A reader sees the same document as without the attachment.
        const QStringList text{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
        QCOMPARE(run(QStringLiteral("pdftotext"), text + QStringList{b.facturXPath, QStringLiteral("-")}),
                 run(QStringLiteral("pdftotext"), text + QStringList{b.pdfPath, QStringLiteral("-")}));
    }

private:
    static QJsonObject qpdfObjects(const QString &path)
    {
        QByteArray raw;
        run(QStringLiteral("qpdf"), {QStringLiteral("--json=2"), QStringLiteral("--json-key=qpdf"), path}, nullptr, &raw);
        QJsonObject objects;
        for (const QJsonValue &part : QJsonDocument::fromJson(raw).object()[QStringLiteral("qpdf")].toArray()) {
            const QJsonObject o = part.toObject();
            for (auto it = o.begin(); it != o.end(); ++it)
                objects.insert(it.key(), it.value());
        }
        return objects;
    }
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TestEInvoiceFiles test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_einvoice_files.moc"
