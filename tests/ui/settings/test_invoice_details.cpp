// The business details page: fields per section and country, saving trimmed as the user types,
// values kept per country, and the currency of new clients.

#include "ui/common/track_fixture.h"
#include "services/fake_platform.h"
#include "core/einvoice.h"
#include "ui/settings/invoice_details.h"
#include "ui/settings/settings.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Collects the field labels in row order, so one comparison checks both which fields are offered
// and the order they appear in.
QStringList labels(const InvoiceDetailsModel &m)
{
    QStringList out;
    for (const DetailFieldsModel::Row &f : m.fields()->rows())
        out << f.label;
    return out;
}

}  // namespace

// Each test builds its own TrackFixture and puts one or more models on its state. Expectations are
// read from two sides: what the model shows, and what the repo has stored under the setting's key.
// A change to a key name or to the trimming therefore fails here even when the page still looks
// right.
class TestInvoiceDetails : public QObject
{
    Q_OBJECT

private slots:
    void sections_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("intro");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("business") << "business" << "Your business"
                                  << "At the top of every invoice. Your country picks the tax and bank fields."
                                  << QStringList{"Business or your name", "Address"};
        QTest::newRow("tax") << "tax" << "Tax IDs"
                             << "Fields for United Kingdom. Leave blank what you don’t have; they print under your address."
                             << QStringList{"VAT number", "Company number", "Anything else"};
        QTest::newRow("bank") << "bank" << "Bank details"
                              << "How clients pay you in United Kingdom. Shown in the invoice footer."
                              << QStringList{"Account holder", "Sort code", "Account number", "IBAN", "SWIFT / BIC",
                                             "Other ways to pay"};
        // A section name the model does not know falls back to the business section. This row
        // therefore expects exactly what the first row does.
        QTest::newRow("unknown name") << "taxes" << "Your business"
                                      << "At the top of every invoice. Your country picks the tax and bank fields."
                                      << QStringList{"Business or your name", "Address"};
    }
    void sections()
    {
        QFETCH(QString, section);
        QFETCH(QString, title);
        QFETCH(QString, intro);
        QFETCH(QStringList, labels);
        TrackFixture f;
        // Stored before the model is built, because the tax and bank rows expect United Kingdom
        // fields and texts, and no notification is sent afterwards.
        f.repo().setSetting(QStringLiteral("biz_country"), QStringLiteral("GB"));
        InvoiceDetailsModel m(f.state.get(), section);
        QCOMPARE(m.title(), title);
        QCOMPARE(m.intro(), intro);
        // The leading :: reaches the helper at the top; the fetched column of the same name hides
        // it inside this function.
        QCOMPARE(::labels(m), labels);
        // True for "taxes" too: the fallback brings the choices of the business section along with
        // its fields.
        QCOMPARE(m.businessChoices(), section == QLatin1String("business") || section == QLatin1String("taxes"));
    }

    void typedValuesAreSavedTrimmed()
    {
        TrackFixture f;
        f.repo().setSetting(QStringLiteral("biz_country"), QStringLiteral("GB"));
        FakePlatform platform(f.dir.path());
        // A second model on the same state. It is never told of the change by the test, so its
        // subtitle shows that setValue() reaches the other readers by itself.
        SettingsModel settings(f.state.get(), &platform);
        InvoiceDetailsModel m(f.state.get(), QStringLiteral("tax"));
        // Any change of the field list at all would make the view touch its fields.
        int changes = 0;
        // One counter serves all four signals, and it is connected before setValue(), so a change
        // of a single row counts as much as a full reset.
        const auto count = [&changes] { ++changes; };
        connect(m.fields(), &QAbstractItemModel::dataChanged, this, count);
        connect(m.fields(), &QAbstractItemModel::rowsInserted, this, count);
        connect(m.fields(), &QAbstractItemModel::rowsRemoved, this, count);
        connect(m.fields(), &QAbstractItemModel::modelReset, this, count);
        // One input gives two results. The outer spaces are dropped from the stored value and from
        // the settings subtitle, while valueOf() keeps the text exactly as typed. The inner space
        // in "GB123 456" stays in both.
        m.setValue(QStringLiteral("biz_tax:VAT number"), QStringLiteral("  GB123 456 "));
        QCOMPARE(f.repo().setting(QStringLiteral("biz_tax:VAT number")), QStringLiteral("GB123 456"));
        QCOMPARE(m.valueOf(QStringLiteral("biz_tax:VAT number")), QStringLiteral("  GB123 456 "));
        QCOMPARE(settings.taxSubtitle(), QStringLiteral("VAT number: GB123 456"));
        // Typing must not rebuild the fields: the field being typed in would lose its focus.
        QCOMPARE(changes, 0);
    }

    void valuesStayWithTheirCountry()
    {
        TrackFixture f;
        f.repo().setSetting(QStringLiteral("biz_country"), QStringLiteral("GB"));
        // Two sections are open on one state: the country is changed through the first, and the
        // second must swap its fields without being rebuilt by the test.
        InvoiceDetailsModel business(f.state.get(), QStringLiteral("business"));
        InvoiceDetailsModel tax(f.state.get(), QStringLiteral("tax"));
        tax.setValue(QStringLiteral("biz_tax:VAT number"), QStringLiteral("GB123"));

        // The choice is saved at once, with no separate save step, and countryIndex() must follow
        // it.
        business.chooseCountry(QStringLiteral("IN"));
        QCOMPARE(f.repo().setting(QStringLiteral("biz_country")), QStringLiteral("IN"));
        QCOMPARE(business.countries()->rows().at(business.countryIndex()).label, QStringLiteral("India"));
        QCOMPARE(::labels(tax), QStringList({"GSTIN", "PAN", "State", "Anything else"}));
        // Values are keyed by field label, here biz_tax:GSTIN next to the biz_tax:VAT number saved
        // before. Changing the country only changes which keys are shown, so GB123 is back after
        // IN and GB again.
        tax.setValue(QStringLiteral("biz_tax:GSTIN"), QStringLiteral("29ABC"));

        business.chooseCountry(QStringLiteral("GB"));
        QCOMPARE(::labels(tax), QStringList({"VAT number", "Company number", "Anything else"}));
        QCOMPARE(tax.valueOf(QStringLiteral("biz_tax:VAT number")), QStringLiteral("GB123"));
        // GSTIN has no field under GB, yet its value must stay stored for a later return to India.
        QCOMPARE(f.repo().setting(QStringLiteral("biz_tax:GSTIN")), QStringLiteral("29ABC"));
    }

    void countryShownIsOtherWhenUnknown()
    {
        TrackFixture f;
        f.repo().setSetting(QStringLiteral("biz_country"), QStringLiteral("FR"));
        InvoiceDetailsModel m(f.state.get(), QStringLiteral("business"));
        // FR has no row of its own in the country list, so the index has to land on the XX row
        // rather than on none.
        QCOMPARE(m.countries()->rows().at(m.countryIndex()).code, QStringLiteral("XX"));
    }

    // A business whose country row is the whole EU names its member state for e-invoices; the
    // choice is offered on the business section only, and only for that row.
    void memberStateForTheEuRow()
    {
        TrackFixture f;
        f.repo().setSetting(QStringLiteral("biz_country"), QStringLiteral("EU"));
        InvoiceDetailsModel business(f.state.get(), QStringLiteral("business"));
        InvoiceDetailsModel tax(f.state.get(), QStringLiteral("tax"));
        QVERIFY(business.memberStateChoice());
        QVERIFY(!tax.memberStateChoice());
        // A copy of the rows taken once. The index checks below look into this copy, which works
        // because choosing a member state does not change the list.
        const QList<OptionsModel::Row> states = business.memberStates()->rows();
        // The 27 member states plus the "Not chosen" row, which comes first and is what index 0
        // means below.
        QCOMPARE(states.size(), 28);
        QCOMPARE(states.first().label, QStringLiteral("Not chosen"));
        QCOMPARE(states.at(1).label, QStringLiteral("Austria"));
        QCOMPARE(business.memberStateIndex(), 0);

        business.chooseMemberState(QStringLiteral("DE"));
        QCOMPARE(f.repo().setting(QStringLiteral("biz_country_iso")), QStringLiteral("DE"));
        QCOMPARE(states.at(business.memberStateIndex()).code, QStringLiteral("DE"));
        // The seller built from the settings must carry the chosen code, not the "EU" of the
        // country row.
        QCOMPARE(f.repo().seller().iso(), QStringLiteral("DE"));
        business.chooseMemberState(QStringLiteral("US"));  // not a member state: refused
        QCOMPARE(f.repo().setting(QStringLiteral("biz_country_iso")), QStringLiteral("DE"));
        // An empty choice clears the member state. A null QString equals an empty one, so the
        // check holds whether the setting is removed or stored blank.
        business.chooseMemberState(QString());
        QCOMPARE(f.repo().setting(QStringLiteral("biz_country_iso")), QString());
        QCOMPARE(business.memberStateIndex(), 0);

        business.chooseCountry(QStringLiteral("GB"));
        QVERIFY(!business.memberStateChoice());

        // The "Other" row: any country, so that a business outside the EU and the UK can send
        // e-invoices.
        business.chooseCountry(QStringLiteral("XX"));
        // The same choice serves two rows with different lists: member states for EU, and a long
        // country list for XX. Both write biz_country_iso.
        QVERIFY(business.memberStateChoice());
        QCOMPARE(business.memberStateLabel(), QStringLiteral("Country (for e-invoices)"));
        QVERIFY(business.memberStates()->rows().size() > 200);
        business.chooseMemberState(QStringLiteral("CH"));
        QCOMPARE(f.repo().setting(QStringLiteral("biz_country_iso")), QStringLiteral("CH"));
        QCOMPARE(f.repo().seller().iso(), QStringLiteral("CH"));
        // Having a code in biz_country_iso does not make the seller an EU one: CH is stored, and
        // inEu() must still say no.
        QVERIFY(!f.repo().seller().inEu());
    }

    void currencyOfNewClients_data()
    {
        QTest::addColumn<QString>("stored");  // null: never set
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("last");
        // With nothing stored the list ends at JPY, its last built-in entry. A stored code outside
        // the list is added after it, which is why the MXN row expects MXN as both shown and last.
        QTest::newRow("unset falls back to GBP") << QString() << "GBP" << "JPY";
        QTest::newRow("offered") << "INR" << "INR" << "JPY";
        QTest::newRow("from an import, appended") << "MXN" << "MXN" << "MXN";
    }
    void currencyOfNewClients()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, last);
        TrackFixture f;
        // Tests for null, not for empty, so that the first row leaves the setting absent instead
        // of storing a blank.
        if (!stored.isNull())
            f.repo().setSetting(QStringLiteral("default_currency"), stored);
        InvoiceDetailsModel m(f.state.get(), QStringLiteral("business"));
        // The label is looked up through the index, so a list and an index that disagree fail
        // here.
        QCOMPARE(m.currencies()->labels().at(m.currencyIndex()), shown);
        QCOMPARE(m.currencies()->labels().last(), last);
        m.chooseCurrency(QStringLiteral("CHF"));
        QCOMPARE(f.repo().setting(QStringLiteral("default_currency")), QStringLiteral("CHF"));
        QCOMPARE(m.currencies()->labels().at(m.currencyIndex()), QStringLiteral("CHF"));
    }
};

// Runs the tests on a QCoreApplication, without a GUI. The .moc include after it is needed because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestInvoiceDetails)
#include "test_invoice_details.moc"
