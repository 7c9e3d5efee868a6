// The e-invoice rules: what an invoice still lacks, which VAT category it carries, whether PDFs
// carry the data by default. The files themselves are validated in tests/documents/test_einvoice_files.

#include "common/invoice_fixture.h"
#include "store/settings.h"
#include "core/einvoice.h"
#include "core/invoice_math.h"

#include <QTest>
#include <QXmlStreamReader>
#include <functional>

namespace {

using Settings = QMap<QString, QString>;

// A seller with nothing missing, keyed as the settings are stored. There is no biz_country_iso
// here, so the member state can only come from the DE at the front of the VAT ID; rows that change
// the ID therefore change the country too.
Settings germanSeller()
{
    return {{"biz_country", "EU"},
            {"biz_name", "Nordlicht Design"},
            {"biz_address", "Lindenstraße 5\n10115 Berlin"},
            {"biz_tax:VAT ID", "DE123456789"}};
}

// QMap::value gives an empty string for an absent key, so a row that removes a setting and a row
// that empties it look the same to sellerFrom.
SellerIdentity seller(const Settings &settings)
{
    return settings::sellerFrom([&settings](const QString &key) { return settings.value(key); });
}

// The defaults make a client that lacks nothing. As with the seller, "EU" alone names no country:
// the NL in front of the VAT ID does, and countryIso is left unset.
Client client(const QString &country = QStringLiteral("EU"), const QMap<QString, QString> &tax = {{"VAT ID", "NL123456789B01"}})
{
    Client c;
    c.id = 1;
    c.name = QStringLiteral("Grachten BV");
    c.currency = QStringLiteral("EUR");
    c.address = QStringLiteral("Herengracht 1\n1015 BA Amsterdam");
    c.country = country;
    c.taxInfo = tax;
    return c;
}

// Neither line comes to a whole cent: 95 min × 9500 / 60 = 15041.67 and 13 min × 9500 / 60 =
// 2058.33. The stored sums thus depend on rounding and match only if both sides round alike.
QList<InvoiceLine> lines()
{
    return {{QStringLiteral("Design"), 95, 9500}, {QStringLiteral("Review"), 13, 9500}};
}

// One change to a complete invoice, seller or client.
struct Change {
    // Everything is passed by reference, so one row can alter several parts at once. It runs after
    // the invoice's sums were stored: a change to the lines or the tax rate has to rebuild the
    // invoice with storedInvoice, or the sums no longer match.
    std::function<void(Settings &, Client &, Invoice &, QList<InvoiceLine> &)> apply;
};

} // namespace

// addColumn and QFETCH need Change as a metatype. The macro specializes a Qt template, so it has
// to stand at global scope, after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Change)

class TestEInvoice : public QObject
{
    Q_OBJECT

private slots:
    // Each row changes the complete invoice and names what is then lacking. The expected texts are
    // compared in order as well as in content.
    void lacks_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("expected");
        using S = Settings;
        using L = QList<InvoiceLine>;
        // The unchanged invoice lacks nothing, which is what lets the other rows blame their own
        // change for what they report.
        QTest::newRow("complete") << Change{[](S &, Client &, Invoice &, L &) {}} << QStringList();
        QTest::newRow("no business name") << Change{[](S &s, Client &, Invoice &, L &) { s.remove("biz_name"); }}
                                          << QStringList{"your business name"};
        // Spaces and line breaks alone count as no address.
        QTest::newRow("blank address") << Change{[](S &s, Client &, Invoice &, L &) { s["biz_address"] = " \n "; }}
                                       << QStringList{"your address"};
        // Without letters in front, the ID no longer tells which member state the seller is in,
        // and nothing else does. The country is reported, not the VAT ID.
        QTest::newRow("EU VAT ID without prefix, no member state")
            << Change{[](S &s, Client &, Invoice &, L &) { s["biz_tax:VAT ID"] = "123456789"; }}
            << QStringList{"your country"};
        // The stored code fills the gap the missing prefix leaves, and lower case is accepted.
        QTest::newRow("EU VAT ID without prefix, member state set")
            << Change{[](S &s, Client &, Invoice &, L &) {
                   s["biz_tax:VAT ID"] = "123456789";
                   s["biz_country_iso"] = "de";
               }}
            << QStringList();
        // A wrong prefix is not excused by a valid country code: the country is known from DE, so
        // only the VAT ID is reported.
        QTest::newRow("VAT ID whose prefix names no country")
            << Change{[](S &s, Client &, Invoice &, L &) {
                   s["biz_tax:VAT ID"] = "XY123456";
                   s["biz_country_iso"] = "DE";
               }}
            << QStringList{"your VAT ID"};
        // Counterpart of the missing prefix: here the country is known and the number itself is
        // absent.
        QTest::newRow("member state but no VAT ID")
            << Change{[](S &s, Client &, Invoice &, L &) {
                   s.remove("biz_tax:VAT ID");
                   s["biz_country_iso"] = "DE";
               }}
            << QStringList{"your VAT ID"};
        QTest::newRow("Other without an ISO code")
            << Change{[](S &s, Client &, Invoice &, L &) {
                   // Assigning to s replaces the whole map, so no German setting, least of all the
                   // VAT ID, is left over to supply a country.
                   s = {{"biz_country", "XX"}, {"biz_name", "Alpenhof"}, {"biz_address", "Bahnhofstrasse 1\nZürich"},
                        {"biz_tax:Tax ID", "CHE-123.456.789"}};
               }}
            << QStringList{"your country"};
        QTest::newRow("Other with an ISO code")
            << Change{[](S &s, Client &, Invoice &, L &) {
                   s = {{"biz_country", "XX"}, {"biz_country_iso", "CH"}, {"biz_name", "Alpenhof"},
                        {"biz_address", "Bahnhofstrasse 1\nZürich"}, {"biz_tax:Tax ID", "CHE-123.456.789"}};
               }}
            << QStringList();
        // A code that is filled in but names no country is treated like an absent one.
        QTest::newRow("Other with a code that is no country")
            << Change{[](S &s, Client &, Invoice &, L &) {
                   s = {{"biz_country", "XX"}, {"biz_country_iso", "XX"}, {"biz_name", "Alpenhof"},
                        {"biz_address", "Bahnhofstrasse 1"}, {"biz_tax:Tax ID", "CHE-123.456.789"}};
               }}
            << QStringList{"your country"};
        QTest::newRow("GB business without any number")
            << Change{[](S &s, Client &, Invoice &, L &) {
                   s = {{"biz_country", "GB"}, {"biz_name", "Northwind"}, {"biz_address", "12 Harbour Lane"}};
               }}
            << QStringList{"your VAT number"};
        // The invoice still charges 19 %, and a company number does not stand in for a VAT number
        // on it.
        QTest::newRow("company number only, charging VAT")
            << Change{[](S &s, Client &, Invoice &, L &) {
                   s = {{"biz_country", "GB"}, {"biz_name", "Northwind"}, {"biz_address", "12 Harbour Lane"},
                        {"biz_tax:Company number", "0987654"}};
               }}
            << QStringList{"your VAT number"};
        QTest::newRow("company number only, reverse charge")
            << Change{[](S &s, Client &, Invoice &i, L &l) {
                   s = {{"biz_country", "GB"}, {"biz_name", "Northwind"}, {"biz_address", "12 Harbour Lane"},
                        {"biz_tax:Company number", "0987654"}};
                   // Rebuilt at 0 % so that the sums stay consistent. The client keeps its Dutch
                   // VAT ID, which makes this a reverse charge, and that needs the seller's VAT
                   // number although no tax is charged.
                   i = storedInvoice(l, 0);
               }}
            << QStringList{"your VAT number"};
        QTest::newRow("company number only, no VAT")
            << Change{[](S &s, Client &c, Invoice &i, L &l) {
                   s = {{"biz_country", "GB"}, {"biz_name", "Northwind"}, {"biz_address", "12 Harbour Lane"},
                        {"biz_tax:Company number", "0987654"}};
                   // A client in the US without any tax number takes the invoice out of reverse
                   // charge. At 0 % the company number is then enough.
                   c = client(QStringLiteral("US"), {});
                   i = storedInvoice(l, 0);
               }}
            << QStringList();
        QTest::newRow("client without address") << Change{[](S &, Client &c, Invoice &, L &) { c.address.clear(); }}
                                                << QStringList{"the client's address"};
        // The VAT ID was the only source of the client's member state, so its absence shows up as
        // a missing country.
        QTest::newRow("EU client without VAT ID") << Change{[](S &, Client &c, Invoice &, L &) { c.taxInfo.clear(); }}
                                                  << QStringList{"the client's country"};
        // The Dutch VAT ID is still there, but its prefix does not supply the country once the
        // client is filed under Other.
        QTest::newRow("client in Other") << Change{[](S &, Client &c, Invoice &, L &) { c.country = "XX"; }}
                                         << QStringList{"the client's country"};
        QTest::newRow("client with no country chosen") << Change{[](S &, Client &c, Invoice &, L &) { c.country.clear(); }}
                                                       << QStringList{"the client's country"};
        QTest::newRow("blank number") << Change{[](S &, Client &, Invoice &i, L &) { i.number = "  "; }}
                                      << QStringList{"an invoice number"};
        // The dinar has three decimals, so its amounts cannot be written with two.
        QTest::newRow("three-decimal currency")
            << Change{[](S &, Client &, Invoice &i, L &) { i.currency = "KWD"; }}
            << QStringList{"a currency with at most two decimals"};
        QTest::newRow("unknown currency") << Change{[](S &, Client &, Invoice &i, L &) { i.currency = "XYZ"; }}
                                          << QStringList{"a currency code the standard knows"};
        // The invoice is rebuilt from the emptied list at its old tax rate. Without that, the sums
        // would disagree with the lines and a second lack would join the expected one.
        QTest::newRow("no lines")
            << Change{[](S &, Client &, Invoice &i, L &l) {
                   l.clear();
                   i = storedInvoice(l, i.taxBp);
               }}
            << QStringList{"at least one line"};
        // One blank description among good ones is enough, here on the second line.
        QTest::newRow("blank description")
            << Change{[](S &, Client &, Invoice &, L &l) { l[1].description = " "; }}
            << QStringList{"a description on every line"};
        QTest::newRow("stored total off by one")
            << Change{[](S &, Client &, Invoice &i, L &) { i.total += 1; }} << QStringList{"sums that match its lines"};
        // The sums were stored for 95 minutes; at 96 the first line is worth 15200 instead of
        // 15042.
        QTest::newRow("lines changed after the sums")
            << Change{[](S &, Client &, Invoice &, L &l) { l[0].minutes += 1; }}
            << QStringList{"sums that match its lines"};
        // Lacks are listed seller first, then client, then invoice, and one does not hide the
        // next.
        QTest::newRow("several at once")
            << Change{[](S &s, Client &c, Invoice &i, L &) {
                   s.remove("biz_address");
                   c.country = "XX";
                   i.number.clear();
               }}
            << QStringList{"your address", "the client's country", "an invoice number"};
    }

    // Holds three functions to the same answer: eInvoiceLacks names the gaps, eInvoiceReady is
    // true exactly when there are none, and ciiXml writes only then. Otherwise ciiXml throws, and
    // the exception has to carry the same list.
    void lacks()
    {
        QFETCH(Change, change);
        QFETCH(QStringList, expected);
        Settings settings = germanSeller();
        Client c = client();
        QList<InvoiceLine> ls = lines();
        // Sums are stored from the unchanged lines before the row's change is applied; the rows
        // about mismatching sums rely on this order.
        Invoice i = storedInvoice(ls, 1900);
        change.apply(settings, c, i, ls);
        QCOMPARE(eInvoiceLacks(seller(settings), c, i, ls), expected);
        QCOMPARE(eInvoiceReady(seller(settings), c, i, ls), expected.isEmpty());
        if (expected.isEmpty()) {
            QVERIFY(!ciiXml(seller(settings), c, i, ls).isEmpty());
        } else {
            // QFAIL is reached only when ciiXml returns without throwing.
            try {
                ciiXml(seller(settings), c, i, ls);
                QFAIL("an incomplete invoice was written");
            } catch (const EInvoiceIncomplete &e) {
                QCOMPARE(e.lacks(), expected);
            }
        }
    }

    // The rate decides first; at 0 % the two countries and the client's VAT ID decide.
    void category_data()
    {
        QTest::addColumn<QString>("sellerCountry");  // biz_country
        QTest::addColumn<QString>("sellerTax");      // its first tax label's value
        QTest::addColumn<QString>("clientCountry");
        QTest::addColumn<QString>("clientTaxLabel");
        QTest::addColumn<QString>("clientTax");
        QTest::addColumn<int>("taxBp");
        QTest::addColumn<VatCategory>("expected");
        // Same parties as the next row: a rate above zero gives Standard even across a border.
        QTest::newRow("tax charged") << "EU" << "DE1" << "EU" << "VAT ID" << "NL1" << 1900 << VatCategory::Standard;
        QTest::newRow("another member state") << "EU" << "DE1" << "EU" << "VAT ID" << "NL1" << 0 << VatCategory::ReverseCharge;
        // Lower case, blanks and dots do not keep the prefix from being read as NL.
        QTest::newRow("VAT ID typed with blanks") << "EU" << "DE1" << "EU" << "VAT ID" << "nl 123.456" << 0
                                                  << VatCategory::ReverseCharge;
        // Greek VAT numbers start with EL while the ISO code is GR, so the prefix cannot simply be
        // taken as a country code.
        QTest::newRow("Greece writes EL") << "EU" << "DE1" << "EU" << "VAT ID" << "EL1" << 0 << VatCategory::ReverseCharge;
        // Both sides are in DE: without a border there is no reverse charge, even with a VAT ID on
        // each side.
        QTest::newRow("same member state") << "EU" << "DE1" << "EU" << "VAT ID" << "DE2" << 0 << VatCategory::NotSubject;
        QTest::newRow("client without VAT ID") << "EU" << "DE1" << "EU" << "VAT ID" << "" << 0 << VatCategory::NotSubject;
        QTest::newRow("client outside the EU") << "EU" << "DE1" << "US" << "EIN / Tax ID" << "12-3456789" << 0
                                               << VatCategory::NotSubject;
        QTest::newRow("UK client with UK VAT number") << "EU" << "DE1" << "GB" << "VAT number" << "GB1" << 0
                                                      << VatCategory::NotSubject;
        // What counts is the client's member state; the seller may be outside the EU.
        QTest::newRow("UK business to an EU client") << "GB" << "GB1" << "EU" << "VAT ID" << "FR1" << 0
                                                     << VatCategory::ReverseCharge;
    }

    void category()
    {
        QFETCH(QString, sellerCountry);
        QFETCH(QString, sellerTax);
        QFETCH(QString, clientCountry);
        QFETCH(QString, clientTaxLabel);
        QFETCH(QString, clientTax);
        QFETCH(int, taxBp);
        QFETCH(VatCategory, expected);
        // The key is built from the country table's own first label, so it follows the table if a
        // label is renamed. The country needs at least one label, since first() must not be called
        // on an empty list.
        const Settings settings{{"biz_country", sellerCountry},
                                {"biz_tax:" + countryOf(sellerCountry).taxLabels.first(), sellerTax}};
        QList<InvoiceLine> ls = lines();
        QCOMPARE(vatCategory(seller(settings), client(clientCountry, {{clientTaxLabel, clientTax}}), storedInvoice(ls, taxBp)),
                 expected);
    }

    // A stored choice wins in both directions; without one, the default is on for businesses in
    // the EU.
    void attachByDefault_data()
    {
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<bool>("expected");
        QTest::newRow("EU business") << Settings{{"biz_country", "EU"}, {"biz_tax:VAT ID", "FR1"}} << true;
        QTest::newRow("EU row without a member state") << Settings{{"biz_country", "EU"}} << true;
        // Membership follows the country code, so a French business filed under Other counts as
        // well.
        QTest::newRow("Other, in France") << Settings{{"biz_country", "XX"}, {"biz_country_iso", "FR"}} << true;
        QTest::newRow("UK business") << Settings{{"biz_country", "GB"}} << false;
        QTest::newRow("switched off") << Settings{{"biz_country", "EU"}, {"biz_tax:VAT ID", "FR1"}, {"attach_factur_x", "0"}}
                                      << false;
        QTest::newRow("switched on outside the EU") << Settings{{"biz_country", "IN"}, {"attach_factur_x", "1"}} << true;
    }

    void attachByDefault()
    {
        // The alias is needed here: the comma in QMap<QString, QString> would split the macro's
        // arguments.
        QFETCH(Settings, settings);
        QFETCH(bool, expected);
        // An absent key has to stay nullopt and not become false, because only nullopt lets the
        // seller's country decide.
        const auto stored = settings.contains("attach_factur_x")
            ? std::optional<bool>(settings.value("attach_factur_x") == QLatin1String("1")) : std::nullopt;
        QCOMPARE(attachFacturX(seller(settings), stored), expected);
    }

    // Text a user typed may hold characters XML cannot carry; the file must still be well-formed,
    // and what can be carried arrives unchanged.
    void typedTextStaysWellFormed()
    {
        Settings settings = germanSeller();
        // These characters have a meaning in XML and have to come back as typed once the reader
        // has undone the escaping.
        settings["biz_name"] = QStringLiteral("Nordlicht <Design> & \"Co\"");
        QList<InvoiceLine> ls = lines();
        // XML 1.0 cannot hold U+0001 even when escaped, so it has to be dropped and the text
        // around it kept. The blank after it also ends the hex escape, which would otherwise
        // swallow any following hex digits.
        ls[0].description = QStringLiteral("Design\x01 & build");
        Invoice i = storedInvoice(ls, 1900);
        i.notes = QStringLiteral("Thanks\x0b — see you ✓");
        const QByteArray xml = ciiXml(seller(settings), client(), i, ls);
        QXmlStreamReader reader(xml);
        QStringList texts;
        // atEnd() is also true after a parse error, so malformed output ends the loop and is
        // reported by the hasError() check below.
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::Characters && !reader.isWhitespace())
                texts << reader.text().toString();
        }
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        // contains() on a string list compares whole entries, so a text that was cut short or
        // altered would not be found.
        QVERIFY(texts.contains(QStringLiteral("Nordlicht <Design> & \"Co\"")));
        QVERIFY(texts.contains(QStringLiteral("Design & build")));
        QVERIFY(texts.contains(QStringLiteral("Thanks — see you ✓")));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestEInvoice)
#include "test_einvoice.moc"
