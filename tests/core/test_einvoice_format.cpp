// The rules around the e-invoice formats: electronic addresses with their check digits, the
// structured address read out of a free one, the formats' codes, and what each format asks for
// beyond what every e-invoice needs. The files themselves are validated in
// tests/documents/test_einvoice_files.

#include "common/invoice_fixture.h"
#include "store/settings.h"
#include "core/einvoice_format.h"
#include "core/einvoice_model.h"
#include "core/invoice_math.h"

#include <QTest>

namespace {

using Settings = QMap<QString, QString>;

// Settings that are not in the map reach sellerFrom as empty strings, which is how a removed
// contact field becomes a lack.
SellerIdentity seller(const Settings &settings)
{
    return settings::sellerFrom([&settings](const QString &key) { return settings.value(key); });
}

// Complete for the strictest format tested here, which asks for a contact name, phone and e-mail.
// No electronic address of its own is set: the contact e-mail serves as one.
Settings germanSeller()
{
    return {{"biz_country", "EU"},
            {"biz_name", "Nordlicht Design"},
            {"biz_address", "Lindenstraße 5\n10115 Berlin"},
            {"biz_tax:VAT ID", "DE123456789"},
            {"biz_contact_name", "Kim Example"},
            {"biz_contact_phone", "+49 30 1234567"},
            {"biz_contact_email", "kim@nordlicht.example"}};
}

// This buyer has no VAT ID, so countryIso has to say which member state "EU" means. The Leitweg-ID
// appears twice because it is both the electronic address and the buyer reference, and the rows
// below break one without touching the other.
Client publicBuyer()
{
    Client c;
    c.id = 1;
    c.name = QStringLiteral("Bundesamt für Beispiele");
    c.currency = QStringLiteral("EUR");
    c.address = QStringLiteral("Musterweg 5\n53113 Bonn");
    c.country = QStringLiteral("EU");
    c.countryIso = QStringLiteral("DE");
    c.endpointScheme = QStringLiteral("0204");
    c.endpointId = QStringLiteral("04011000-1234512345-06");
    c.buyerReference = QStringLiteral("04011000-1234512345-06");
    return c;
}

const QList<InvoiceLine> kLines{{QStringLiteral("Design"), 95, 9500}};

} // namespace

class TestEInvoiceFormat : public QObject
{
    Q_OBJECT

private slots:
    // A row is fine when endpointProblem has nothing to say. The pairs with a wrong check differ
    // from a good number in the last digit only, so nothing but the checksum can reject them.
    void endpoints_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("fine");
        // Having no electronic address is no error here; only half of one is. Whether a format
        // needs one is for lacksFor to say.
        QTest::newRow("nothing") << "" << "" << true;
        QTest::newRow("identifier without scheme") << "" << "0403170701" << false;
        QTest::newRow("scheme without identifier") << "0208" << " " << false;
        QTest::newRow("unknown scheme") << "1234" << "x" << false;
        // The last two digits are 97 minus the rest modulo 97: 4031707 mod 97 = 96, and 97 − 96 =
        // 01.
        QTest::newRow("BE enterprise number") << "0208" << "0403170701" << true;
        // Dots are ignored before the check.
        QTest::newRow("BE enterprise number, grouped") << "0208" << "0403.170.701" << true;
        QTest::newRow("BE enterprise number, wrong check") << "0208" << "0403170702" << false;
        // The leading zero is part of the number; it is not filled in when left out.
        QTest::newRow("BE enterprise number, nine digits") << "0208" << "403170701" << false;
        // Same checksum behind the BE: 4771125 mod 97 = 83, and 97 − 83 = 14.
        QTest::newRow("BE VAT number") << "9925" << "BE0477112514" << true;
        QTest::newRow("BE VAT number, wrong check") << "9925" << "BE0477112515" << false;
        // Digits are weighted 1 and 3 in turn from the left: 4 × 1 + 1 × 1 = 5, and 5 more make
        // 10, so the check digit is 5.
        QTest::newRow("GLN") << "0088" << "4000001000005" << true;
        QTest::newRow("GLN, wrong check") << "0088" << "4000001000006" << false;
        QTest::newRow("GLN, twelve digits") << "0088" << "400000100000" << false;
        // Read without hyphens as one number, the whole ID has to leave 1 when divided by 97.
        // Ending in 06 it does; ending in 07 it leaves 2.
        QTest::newRow("Leitweg-ID") << "0204" << "04011000-1234512345-06" << true;
        // Letters count as two-digit numbers, A = 10 to Z = 35. TEST becomes 29142829, and the
        // remainder by 97 is again 1.
        QTest::newRow("Leitweg-ID, letters in the fine address") << "0204" << "991-33333TEST-33" << true;
        QTest::newRow("Leitweg-ID, wrong check") << "0204" << "04011000-1234512345-07" << false;
        QTest::newRow("Leitweg-ID, no check digits") << "0204" << "04011000-1234512345" << false;
        QTest::newRow("e-mail") << "EM" << "ap@client.example" << true;
        // An @ is not enough: the part after it needs a dot, as in the row above.
        QTest::newRow("e-mail without domain") << "EM" << "ap@client" << false;
        QTest::newRow("German VAT number") << "9930" << "DE123456789" << true;
        QTest::newRow("German VAT number, short") << "9930" << "DE12345678" << false;
        // The scheme is known, unlike 1234 above, so the identifier passes without a look at its
        // digits.
        QTest::newRow("other scheme of the list: not checked") << "0106" << "12345678" << true;
    }

    // The problem text doubles as the failure message, so a good address that is refused says why.
    void endpoints()
    {
        QFETCH(QString, scheme);
        QFETCH(QString, id);
        QFETCH(bool, fine);
        const QString problem = einvoice::endpointProblem(scheme, id);
        QVERIFY2(problem.isEmpty() == fine, qPrintable(problem));
    }

    // The post code is the anchor: what stands beside it is the city, and the lines before it are
    // the street.
    void splitsAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("street");
        QTest::addColumn<QString>("postCode");
        QTest::addColumn<QString>("city");
        QTest::newRow("German") << "Lindenstraße 5\n10115 Berlin" << QStringList{"Lindenstraße 5"} << "10115" << "Berlin";
        // The letters belong to the post code; stopping at the blank would move BA into the city.
        QTest::newRow("Dutch") << "Herengracht 1\n1015 BA Amsterdam" << QStringList{"Herengracht 1"} << "1015 BA"
                               << "Amsterdam";
        // A line after the one with the post code is neither street nor city and is left out.
        QTest::newRow("two street lines, country last")
            << "Ringstraße 1\nTop 4\n1010 Wien\nÖsterreich" << QStringList{"Ringstraße 1", "Top 4"} << "1010" << "Wien";
        // Here the post code follows the city, so both orders have to be recognised.
        QTest::newRow("British") << "12 Harbour Lane\nBristol BS1 4QA" << QStringList{"12 Harbour Lane"} << "BS1 4QA"
                                 << "Bristol";
        // The state and the comma end up in none of the parts.
        QTest::newRow("US, state before the ZIP") << "1 Infinite Loop\nCupertino, CA 95014"
                                                  << QStringList{"1 Infinite Loop"} << "95014" << "Cupertino";
        QTest::newRow("Greek") << "Ermou 10\n105 63 Athens" << QStringList{"Ermou 10"} << "105 63" << "Athens";
        // Without a post code nothing is guessed: even the last line, which is the city, stays in
        // the street.
        QTest::newRow("no post code: all street") << "شارع الشيخ زايد ١\nدبي" << QStringList{"شارع الشيخ زايد ١", "دبي"}
                                                  << "" << "";
        QTest::newRow("empty") << "" << QStringList{} << "" << "";
    }

    void splitsAddresses()
    {
        QFETCH(QString, address);
        QFETCH(QStringList, street);
        QFETCH(QString, postCode);
        QFETCH(QString, city);
        const einvoice::AddressParts parts = einvoice::splitAddress(address);
        QCOMPARE(parts.street, street);
        QCOMPARE(parts.postCode, postCode);
        QCOMPARE(parts.city, city);
    }

    void formatCodes()
    {
        // Each code has to lead back to its own format. With None as the fallback, a code that
        // formatOf does not recognise cannot pass for any other format.
        for (const einvoice::FormatInfo &f : einvoice::formats())
            QCOMPARE(einvoice::formatOf(QLatin1String(f.code), EInvoiceFormat::None), f.format);
        // An empty code and an unknown one both give the caller's fallback.
        QCOMPARE(einvoice::formatOf(QString(), EInvoiceFormat::FacturX), EInvoiceFormat::FacturX);
        QCOMPARE(einvoice::formatOf(QStringLiteral("edifact"), EInvoiceFormat::None), EInvoiceFormat::None);
    }

    // Each format asks for exactly what it lacks: the readiness card lists these.
    void lacksPerFormat_data()
    {
        QTest::addColumn<QString>("remove");  // a setting emptied, or "client:<field>"
        // The format travels as an int and is cast back to EInvoiceFormat in lacksPerFormat.
        QTest::addColumn<int>("format");
        QTest::addColumn<QStringList>("expected");
        const int xr = int(EInvoiceFormat::XRechnungCii), peppol = int(EInvoiceFormat::Peppol),
                  fx = int(EInvoiceFormat::FacturX);
        QTest::newRow("complete, XRechnung") << "" << xr << QStringList{};
        QTest::newRow("complete, Peppol") << "" << peppol << QStringList{};
        // Only XRechnung insists on the phone; the next row makes the same change for Peppol and
        // lacks nothing.
        QTest::newRow("no contact phone, XRechnung") << "biz_contact_phone" << xr << QStringList{"your contact phone"};
        QTest::newRow("no contact phone, Peppol") << "biz_contact_phone" << peppol << QStringList{};
        // The contact e-mail is also the business's electronic address when it has none.
        QTest::newRow("no contact e-mail, Peppol") << "biz_contact_email" << peppol
                                                   << QStringList{"your electronic address"};
        // One empty setting causes two lacks, since the e-mail is both a contact detail and the
        // fallback address.
        QTest::newRow("no contact e-mail, XRechnung")
            << "biz_contact_email" << xr << QStringList{"your contact e-mail", "your electronic address"};
        // The address is cut to its street line, so neither post code nor city can be read from
        // it. Factur-X accepts that, as the next row shows.
        QTest::newRow("no city in the address, XRechnung")
            << "client:address" << xr << QStringList{"the client's post code", "the client's city"};
        QTest::newRow("no city in the address, Factur-X") << "client:address" << fx << QStringList{};
        QTest::newRow("no reference, XRechnung") << "client:reference" << xr
                                                 << QStringList{"the client's reference (Leitweg-ID)"};
        QTest::newRow("no reference, Peppol") << "client:reference" << peppol << QStringList{"the client's reference"};
        QTest::newRow("no reference, Factur-X") << "client:reference" << fx << QStringList{};
        // The reference stays valid here, so only the electronic address is reported.
        QTest::newRow("wrong check digits, Peppol") << "client:check" << peppol
                                                    << QStringList{"the client's electronic address"};
    }

    void lacksPerFormat()
    {
        QFETCH(QString, remove);
        QFETCH(int, format);
        QFETCH(QStringList, expected);
        Settings s = germanSeller();
        Client c = publicBuyer();
        // Names with "client:" are handled one by one, and whatever is left is taken as a settings
        // key. A new "client:" name without its own branch would remove nothing, and the row would
        // test the complete data.
        if (remove == QLatin1String("client:address"))
            c.address = QStringLiteral("Musterweg 5");
        else if (remove == QLatin1String("client:reference"))
            c.buyerReference.clear();
        else if (remove == QLatin1String("client:check"))
            c.endpointId = QStringLiteral("04011000-1234512345-07");
        else if (!remove.isEmpty())
            s.remove(remove);
        Invoice i = storedInvoice(kLines, 1900);
        // Copied after the change above, so that the row without a reference empties it on the
        // invoice as well as on the client.
        i.buyerReference = c.buyerReference;  // as the editor fills it from the client
        QCOMPARE(einvoice::lacksFor(seller(s), c, i, kLines, EInvoiceFormat(format)), expected);
    }

    // The reference is the invoice's own; a negative total is a credit note with every amount
    // turned positive.
    void modelReferenceAndCreditNote()
    {
        Client c = publicBuyer();
        Invoice i = storedInvoice(kLines, 1900);
        // Deliberately different from the client's Leitweg-ID; if the model took the client's
        // reference, the comparison would fail.
        i.buyerReference = QStringLiteral("Order 7");
        const InvoiceModel d = invoiceModel(seller(germanSeller()), c, i, kLines, EInvoiceFormat::Peppol);
        QCOMPARE(d.buyerReference, QStringLiteral("Order 7"));
        QVERIFY(!d.creditNote());

        // −60 minutes at 9500 is −9500, 19 % of it is −1805, and the total is −11305. The model
        // has to show 9500, 60 minutes and 11305, with the document type alone saying that it is a
        // credit.
        const QList<InvoiceLine> refund{{QStringLiteral("Refund"), -60, 9500}};
        const InvoiceModel credit =
            invoiceModel(seller(germanSeller()), c, storedInvoice(refund, 1900), refund, EInvoiceFormat::Peppol);
        QVERIFY(credit.creditNote());
        QCOMPARE(credit.total, 11305);
        QCOMPARE(credit.lines.first().amount, 9500);
        QCOMPARE(credit.lines.first().quantityMinutes(), 60);
        // The blank in the search text makes the element name end there, so that a longer name
        // starting with CreditNote does not match.
        QVERIFY(einvoice::ublXml(credit).contains("<CreditNote "));
    }
};

QTEST_GUILESS_MAIN(TestEInvoiceFormat)
#include "test_einvoice_format.moc"
