// The first-run screen's rules: what each step writes, the currency that follows the country,
// the first client's checks, and the Harvest path.

#include "ui/common/settings_fixture.h"
#include "ui/common/track_fixture.h"
#include "ui/settings/onboarding.h"
#include "ui/shell/shell.h"

#include <QtTest>

// Each test drives the model through the steps as a user would: setUp() leaves the welcome step,
// continueBusiness() saves the business and opens the client step, and saveClient() ends at Ready.
// The order matters, because each step relies on what the one before has set, such as the currency
// given to the first client.
class TestOnboarding : public QObject
{
    Q_OBJECT

private slots:
    void skipSetupWritesOnlyTheFlag()
    {
        TrackFixture f;
        // Built before finish() is called, so the last check shows that a live shell hears of the
        // change, not just that a new one would read it.
        ShellModel shell(f.state.get());
        OnboardingModel m(f.state.get());
        QVERIFY(shell.onboarding());
        // Taken after both models exist, so only what happens from here on counts as a write.
        const auto before = allSettings(f.repo());
        m.setBusinessName(QStringLiteral("Typed but never saved"));
        m.finish();  // "Skip setup" on the welcome step
        // Compares the whole set of settings with the old one plus a single key. A saved business
        // name, or any other stray write, would fail it.
        auto expected = before;
        expected.insert(QStringLiteral("onboarded"), QStringLiteral("1"));
        QCOMPARE(allSettings(f.repo()), expected);
        QVERIFY(f.repo().clients().isEmpty());
        QVERIFY(!shell.onboarding());  // finishing notified: the gate lets the shell in
    }

    void countryPicksTheUsualCurrency_data()
    {
        QTest::addColumn<QStringList>("picks");  // "country:XX" or "currency:XXX", in order
        QTest::addColumn<QString>("currency");
        QTest::newRow("start") << QStringList() << QStringLiteral("GBP");
        QTest::newRow("India") << QStringList{QStringLiteral("country:IN")} << QStringLiteral("INR");
        // "Other" has no usual currency, so it leaves the current one alone: IN sets INR, then XX
        // changes nothing. The SEK row shows the same for a currency chosen by hand.
        QTest::newRow("India then Other keeps INR")
            << QStringList{QStringLiteral("country:IN"), QStringLiteral("country:XX")} << QStringLiteral("INR");
        QTest::newRow("EU") << QStringList{QStringLiteral("country:EU")} << QStringLiteral("EUR");
        // The last pick wins: CHF is chosen by hand, then AE brings its own currency and replaces
        // it with AED.
        QTest::newRow("chosen currency, then a country overrides it")
            << QStringList{QStringLiteral("currency:CHF"), QStringLiteral("country:AE")} << QStringLiteral("AED");
        QTest::newRow("chosen currency survives Other")
            << QStringList{QStringLiteral("currency:SEK"), QStringLiteral("country:XX")} << QStringLiteral("SEK");
    }
    void countryPicksTheUsualCurrency()
    {
        QFETCH(QStringList, picks);
        QFETCH(QString, currency);
        TrackFixture f;
        OnboardingModel m(f.state.get());
        m.setUp();
        for (const QString &pick : picks) {
            // Takes all that follows the first colon, so "country:IN" gives "IN".
            const QString value = pick.section(u':', 1);
            if (pick.startsWith(QLatin1String("country:")))
                m.chooseCountry(value);
            else
                m.chooseCurrency(value);
        }
        // The currency, the selected row and the rate label must agree after the last pick; for
        // India all three have to say INR.
        QCOMPARE(m.currency(), currency);
        QCOMPARE(m.currencies()->labels().at(m.currencyIndex()), currency);
        QCOMPARE(m.rateLabel(), QStringLiteral("Rate per hour (%1)").arg(currency));
    }

    void businessStepSavesTrimmedIdentity()
    {
        TrackFixture f;
        OnboardingModel m(f.state.get());
        m.setUp();
        QCOMPARE(m.stepText(), QStringLiteral("Step 1 of 2"));
        m.setBusinessName(QStringLiteral("  Ana Lima Studio  "));
        m.chooseCountry(QStringLiteral("IN"));
        // Saves the name, country and currency together and moves on. No currency was chosen here:
        // INR comes from the country alone.
        QVERIFY(m.continueBusiness());
        QCOMPARE(m.step(), int(OnboardingModel::ClientStep));
        QCOMPARE(m.stepText(), QStringLiteral("Step 2 of 2"));
        QCOMPARE(f.repo().setting(QStringLiteral("biz_name")), QStringLiteral("Ana Lima Studio"));
        QCOMPARE(f.repo().setting(QStringLiteral("biz_country")), QStringLiteral("IN"));
        QCOMPARE(f.repo().setting(QStringLiteral("default_currency")), QStringLiteral("INR"));
        // The flag is still unset after this step, so a set-up left halfway does not count as
        // finished.
        QVERIFY(f.repo().setting(QStringLiteral("onboarded")).isEmpty());
    }

    void firstClient_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("error");        // empty: saved
        QTest::addColumn<QString>("savedProject");
        QTest::addColumn<qint64>("savedRate");
        const QString noName = QStringLiteral("Give your client a name, or skip this step.");
        const QString badLink = QStringLiteral("Paste the full https:// link from Stripe or Razorpay.");
        // Spaces alone count as no name, since the name is trimmed before it is checked.
        QTest::newRow("blank name") << QStringLiteral("   ") << "Web" << "80" << "" << noName << "" << 0ll;
        QTest::newRow("http link") << "Acme" << "Web" << "80" << "http://buy.stripe.com/x" << badLink << "" << 0ll;
        QTest::newRow("not a link") << "Acme" << "Web" << "80" << "buy.stripe.com/x" << badLink << "" << 0ll;
        QTest::newRow("https without a path") << "Acme" << "Web" << "80" << " https://rzp.io " << "" << "Web" << 8000ll;
        // The blank project gets the name General, and 85.50 becomes 8550 in minor units. The
        // spaces around Acme must not reach the stored client.
        QTest::newRow("empty project is General") << " Acme " << "  " << "85.50" << "" << "" << "General" << 8550ll;
        // A rate that cannot be read does not stop the step; the project is saved with a rate of
        // 0.
        QTest::newRow("unparsable rate is 0") << "Acme" << "Web" << "lots" << "" << "" << "Web" << 0ll;
    }
    void firstClient()
    {
        QFETCH(QString, client);
        QFETCH(QString, project);
        QFETCH(QString, rate);
        QFETCH(QString, link);
        QFETCH(QString, error);
        QFETCH(QString, savedProject);
        QFETCH(qint64, savedRate);
        TrackFixture f;
        OnboardingModel m(f.state.get());
        m.setUp();
        // The client step asks for neither country nor currency. Both come from this choice, which
        // the saved client's USD and US check below.
        m.chooseCountry(QStringLiteral("US"));
        QVERIFY(m.continueBusiness());
        m.setClientName(client);
        m.setProjectName(project);
        m.setRate(rate);
        m.setPayLink(link);
        // The return value and the error text must tell the same story: true exactly when the row
        // expects no error.
        QCOMPARE(m.saveClient(), error.isEmpty());
        QCOMPARE(m.error(), error);
        if (!error.isEmpty()) {
            // A refusal leaves the user on the step and writes neither record, so a later attempt
            // does not meet a half-saved client.
            QCOMPARE(m.step(), int(OnboardingModel::ClientStep));
            QVERIFY(f.repo().clients().isEmpty());
            QVERIFY(f.repo().projects().isEmpty());
            return;
        }
        QCOMPARE(m.step(), int(OnboardingModel::Ready));
        // A second press of the step's Continue (a key reaching it as the next step shows)
        // adds nothing.
        QVERIFY(!m.saveClient());
        const QList<Client> clients = f.repo().clients();
        QCOMPARE(clients.size(), 1);
        QCOMPARE(clients[0].name, client.trimmed());
        QCOMPARE(clients[0].currency, QStringLiteral("USD"));
        QCOMPARE(clients[0].country, QStringLiteral("US"));
        QCOMPARE(clients[0].payLink, link.trimmed());
        const QList<Project> projects = f.repo().projects();
        QCOMPARE(projects.size(), 1);
        QCOMPARE(projects[0].name, savedProject);
        QCOMPARE(projects[0].rateMinor, savedRate);
        QVERIFY(projects[0].billable);
    }

    void errorClearsOnSuccess()
    {
        TrackFixture f;
        OnboardingModel m(f.state.get());
        m.setUp();
        m.continueBusiness();
        // No client name has been set yet, so this call fails and leaves an error for the next one
        // to clear.
        QVERIFY(!m.saveClient());
        QVERIFY(!m.error().isEmpty());
        m.setClientName(QStringLiteral("Acme"));
        QVERIFY(m.saveClient());
        QVERIFY(m.error().isEmpty());
    }

    void harvestPath()
    {
        TrackFixture f;
        OnboardingModel m(f.state.get());
        m.movingFromHarvest();
        QVERIFY(m.fromHarvest());
        m.back();
        QCOMPARE(m.step(), int(OnboardingModel::Welcome));
        // The Harvest choice must survive both back() and setUp(), or the business step would lose
        // its offer to import.
        m.setUp();  // "Set up in a minute" keeps the choice: the business step offers the import
        QCOMPARE(m.step(), int(OnboardingModel::BusinessStep));
        QVERIFY(m.fromHarvest());

        m.setBusinessName(QStringLiteral(" Me "));
        // Starting the import saves the business details first, trimmed as continueBusiness()
        // does, so they are not lost while the import is open.
        QVERIFY(m.startImport());
        QCOMPARE(f.repo().setting(QStringLiteral("biz_name")), QStringLiteral("Me"));
        m.importClosed();  // closed without importing anything
        QCOMPARE(m.step(), int(OnboardingModel::BusinessStep));
        // Takes the place of an import that brought something in. importClosed() is told nothing
        // about the outcome; the same call stays on the business step with no clients and goes to
        // Ready once there is one.
        f.repo().addClient(QStringLiteral("Imported"), QStringLiteral("USD"));
        m.importClosed();
        QCOMPARE(m.step(), int(OnboardingModel::Ready));
    }
};

// No GUI is needed: the models are driven directly, without a window.
QTEST_GUILESS_MAIN(TestOnboarding)
#include "test_onboarding.moc"
