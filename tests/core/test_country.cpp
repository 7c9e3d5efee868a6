/*
 * Checks the lookup of countries by code, the tax lines printed for a client, and the seller's
 * identity assembled from settings. Qt Test runs each slot once per row of the slot with the same
 * name plus _data, and QFETCH picks values by column name and type, so both must agree. The two
 * aliases give the map and the pair list names without commas, which the QFETCH macro would
 * otherwise split into separate arguments.
 */
#include "store/settings.h"
#include "core/business.h"
#include "core/country.h"
#include "core/records.h"

#include <QTest>

namespace {

using Settings = QMap<QString, QString>;

using BankLines = QList<QPair<QString, QString>>;

} // namespace

class TestCountry : public QObject
{
    Q_OBJECT

private slots:
    void countryOf_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("firstTaxLabel");
        QTest::newRow("GB") << "GB" << "United Kingdom" << "VAT number";
        QTest::newRow("IN") << "IN" << "India" << "GSTIN";
        QTest::newRow("EU") << "EU" << "European Union" << "VAT ID";
        QTest::newRow("empty") << "" << "Other" << "Tax ID";
        // Codes match exactly: FR is not folded into the EU entry, and "gb" does not find GB. Both
        // get the fallback entry, as the empty code does.
        QTest::newRow("not in table") << "FR" << "Other" << "Tax ID";
        QTest::newRow("lower case") << "gb" << "Other" << "Tax ID";
    }
    void countryOf()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, firstTaxLabel);
        // The leading :: is required, since the slot of the same name hides the free function
        // inside the class.
        const Country &c = ::countryOf(code);
        QCOMPARE(c.name, name);
        QCOMPARE(c.taxLabels.first(), firstTaxLabel);
        // Comparing the first label alone would miss extra ones, so the fallback is also held to
        // exactly one label.
        if (name == u"Other")
            QCOMPARE(c.taxLabels, QStringList{QStringLiteral("Tax ID")});
    }

    void tableOrder()
    {
        QStringList codes;
        for (const Country &c : countries())
            codes << c.code;
        // Compares codes, count and order at once, so adding or moving a country means changing
        // this string too.
        QCOMPARE(codes, QStringLiteral("IN GB US CA AU NZ SG AE EU XX").split(u' '));
    }

    void clientTaxLines_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<Settings>("taxInfo");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("IN: trimmed GSTIN, empty PAN, foreign label ignored")
            << "IN"
            << Settings{{"GSTIN", "  27ABCDE1234F1Z5 \t"}, {"PAN", ""}, {"VAT number", "GB123"}}
            << QStringList{"GSTIN: 27ABCDE1234F1Z5"};
        // QMap sorts its keys, putting "Company number" first. The expected list is the reverse,
        // which shows that the country's labels drive the order.
        QTest::newRow("GB: in label order, not map order")
            << "GB" << Settings{{"VAT number", "GB123"}, {"Company number", "0815"}}
            << QStringList{"VAT number: GB123", "Company number: 0815"};
        QTest::newRow("no country: Other's label") << "" << Settings{{"Tax ID", "X-1"}} << QStringList{"Tax ID: X-1"};
        // A no-break space counts as blank when trimming, so nothing is left of the value and the
        // line is dropped, not printed with a bare label.
        QTest::newRow("non-breaking blanks only") << "XX" << Settings{{"Tax ID", QStringLiteral("\u00a0 ")}}
                                                  << QStringList{};
    }
    void clientTaxLines()
    {
        QFETCH(QString, country);
        QFETCH(Settings, taxInfo);
        QFETCH(QStringList, lines);
        Client client;
        client.country = country;
        client.taxInfo = taxInfo;
        QCOMPARE(client.taxLines(), lines);
    }

    void business_data()
    {
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("taxText");
        QTest::addColumn<BankLines>("bankLines");
        QTest::newRow("no settings") << Settings{} << "Other" << "" << "" << "" << BankLines{};
        // Labelled values are stored under "biz_tax:" plus the label, and the free-form biz_tax_id
        // follows them. Trimming touches only the ends: the line break inside the address
        // survives.
        QTest::newRow("GB: VAT line, then free-form line")
            << Settings{{"biz_country", "GB"},
                        {"biz_name", "  Ada Ltd "},
                        {"biz_address", "\n1 High St\nLondon\n"},
                        {"biz_tax:VAT number", " GB123 "},
                        {"biz_tax_id", " EORI GB000 "}}
            << "United Kingdom" << "Ada Ltd" << "1 High St\nLondon" << "VAT number: GB123\nEORI GB000" << BankLines{};
        // The free-form text carries an empty label. IFSC is not read for GB, although its key is
        // present.
        QTest::newRow("free-form bank text only")
            << Settings{{"biz_country", "GB"}, {"biz_bank", " Pay by cheque "}, {"biz_bank:IFSC", "ignored"}}
            << "United Kingdom" << "" << "" << "" << BankLines{{"", "Pay by cheque"}};
        // "biz_bank" sorts before the labelled keys in the map, yet its line is expected last. The
        // account number holds only blanks and yields no line.
        QTest::newRow("labelled bank lines in the country's order, free-form last")
            << Settings{{"biz_country", "IN"},
                        {"biz_bank:IFSC", "HDFC0001"},
                        {"biz_bank:Account holder", "Ada"},
                        {"biz_bank:Account number", "  "},
                        {"biz_bank", "UPI ada@hdfc"}}
            << "India" << "" << "" << ""
            << BankLines{{"Account holder", "Ada"}, {"IFSC", "HDFC0001"}, {"", "UPI ada@hdfc"}};
        // Labels are looked up for the current country only: State is read for US, while the
        // leftover VAT number has no effect on the result.
        QTest::newRow("values of another country stay unread")
            << Settings{{"biz_country", "US"}, {"biz_tax:VAT number", "GB123"}, {"biz_tax:State", "CA"}}
            << "United States" << "" << "" << "State: CA" << BankLines{};
    }
    void business()
    {
        QFETCH(Settings, settings);
        QFETCH(QString, country);
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QString, taxText);
        QFETCH(BankLines, bankLines);
        // The settings arrive through a lookup function, so a plain map replaces the store here. A
        // missing key gives an empty string, which is how the "no settings" row ends up with empty
        // fields.
        const SellerIdentity b = settings::sellerFrom([&settings](const QString &key) { return settings.value(key); });
        QCOMPARE(b.country.name, country);
        QCOMPARE(b.name, name);
        QCOMPARE(b.address, address);
        QCOMPARE(b.taxText(), taxText);
        QCOMPARE(b.bankLines(), bankLines);
    }
};

// The guiless main creates a QCoreApplication, so the test runs without a display. The moc output
// is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCountry)
#include "test_country.moc"
