// Onboarding, Settings and the business details pages in the program's window: a new user's
// first minute clicked through on an empty data folder, the pages opened from Settings, and
// (with HW_SETTINGS_SHOTS) every step and page written as PNG, light and dark, wide and narrow.

#include "ui/common/qml_harness.h"
#include "ui/settings/invoice_details.h"
#include "ui/settings/onboarding.h"
#include "ui/settings/settings.h"
#include "ui/shell/shell.h"

#include <QDir>
#include <QQuickItem>
#include <QtTest>

namespace {

// Drives the first-run and settings screens from outside: mouse and key events go into the window,
// and results are read back from named items' properties, from the models and from the harness's
// repository. Items are looked up by name, so a renamed item breaks the tests that use it. click()
// asks shown() first, and both click() and type() settle the window before returning, so the next
// line can read the outcome. type() sends keys to whatever has the focus, so a click on a field
// has to come first unless the page focuses it itself. The screenshot run mostly calls the models
// directly to reach each state.
bool shown(QQuickItem *item)
{
    // A null item counts as not shown, so a lookup can be passed straight in. An item without
    // width or height has nothing to see or click, even with its visible flag set.
    if (!item || item->width() <= 0 || item->height() <= 0)
        return false;
    for (QQuickItem *i = item; i; i = i->parentItem())
        if (!i->isVisible())
            return false;
    return true;
}

// A real mouse click in the middle of the item named `name`.
bool click(QmlHarness &h, QQuickWindow *window, const QString &name)
{
    auto *item = h.find<QQuickItem>(name);
    if (!shown(item)) {
        // QVERIFY(click(...)) alone would report only that the call was false; this line gives the
        // log the item's name.
        qWarning().noquote() << "not shown:" << name;
        return false;
    }
    // mouseClick() takes window coordinates, so the item's own centre is mapped first: a 200 by 40
    // item at (100, 300) is clicked at (200, 320).
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    // The event goes to the window, not to the item, so whatever lies on top at that point
    // receives it. The true returned below means the click was sent, not that the item acted on
    // it.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    QmlHarness::settle(window);
    return true;
}

void type(QQuickWindow *window, const QString &text)
{
    // Characters have to be in Latin-1, since toLatin1() gives 0 for others. Nothing clears the
    // field first, so the keys add to text that is already there.
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
    QmlHarness::settle(window);
}

QString textOf(QmlHarness &h, const QString &name)
{
    QObject *o = h.find(name);
    // A missing item yields a marker such as "<missing stepText>", so the caller's QCOMPARE fails
    // with the name in its message instead of dereferencing null.
    return o ? o->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
}

}  // namespace

// Each slot builds its own local harness and the class has no fields, so no slot depends on what
// another one did.
class TestSettingsViews : public QObject
{
    Q_OBJECT

private slots:
    // A new user on an empty data folder: onboarding to a first client and project, then punch
    // in, all with mouse clicks and typing.
    void firstMinute()
    {
        QmlHarness h;
        QQuickWindow *window = h.showApp(1280);
        QVERIFY(window);
        QVERIFY(shown(h.find<QQuickItem>(QStringLiteral("onboardingScreen"))));

        QVERIFY(click(h, window, QStringLiteral("setUpButton")));
        QCOMPARE(textOf(h, QStringLiteral("stepText")), QStringLiteral("Step 1 of 2"));
        // The spaces typed around the name must be gone from the stored biz_name checked below.
        type(window, QStringLiteral("  Ana Lima "));  // the name field has the focus on arrival
        QVERIFY(click(h, window, QStringLiteral("chip_IN")));
        // The country chip also picks the currency: the box shows INR before Continue, and
        // Continue then stores it as default_currency.
        QCOMPARE(h.find(QStringLiteral("currencyBox"))->property("currentText").toString(), QStringLiteral("INR"));
        QVERIFY(click(h, window, QStringLiteral("businessContinue")));
        QCOMPARE(h.repo().setting(QStringLiteral("biz_name")), QStringLiteral("Ana Lima"));
        QCOMPARE(h.repo().setting(QStringLiteral("default_currency")), QStringLiteral("INR"));

        // Continue without a name: the message shows and nothing is created.
        QCOMPARE(textOf(h, QStringLiteral("stepText")), QStringLiteral("Step 2 of 2"));
        QVERIFY(click(h, window, QStringLiteral("clientContinue")));
        QCOMPARE(textOf(h, QStringLiteral("clientError")), QStringLiteral("Give your client a name, or skip this step."));
        QVERIFY(h.repo().clients().isEmpty());

        QVERIFY(click(h, window, QStringLiteral("clientNameField")));
        type(window, QStringLiteral("Acme"));
        QVERIFY(click(h, window, QStringLiteral("projectField")));
        type(window, QStringLiteral("Website"));
        QVERIFY(click(h, window, QStringLiteral("rateField")));
        type(window, QStringLiteral("2500"));
        QVERIFY(click(h, window, QStringLiteral("clientContinue")));
        QVERIFY(shown(h.find<QQuickItem>(QStringLiteral("startTrackingButton"))));
        QVERIFY(click(h, window, QStringLiteral("startTrackingButton")));

        // The lookup passes no name, so the model is found by its type.
        QVERIFY(!h.find<ShellModel>(QString())->onboarding());
        QVERIFY(shown(h.find<QQuickItem>(QStringLiteral("todayScreen"))));
        QVERIFY(click(h, window, QStringLiteral("projectDropdown")));
        // The click above opened the list; Down moves to the project just made and Return takes
        // it.
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Return);
        QmlHarness::settle(window);
        QVERIFY(click(h, window, QStringLiteral("punchIn")));
        const auto running = h.repo().running();
        // QVERIFY leaves the slot on failure, so the entry below is dereferenced only when one is
        // running.
        QVERIFY(running);
        const auto project = h.repo().project(running->projectId);
        QCOMPARE(project->label(), QStringLiteral("Acme · Website"));
        // Rates are kept in hundredths: the 2500 typed above becomes 2500 * 100 = 250000.
        QCOMPARE(project->rateMinor, 250000);
        QCOMPARE(project->currency, QStringLiteral("INR"));
    }

    // A German user types a rate with a decimal comma and sees, then stores, €85.50.
    void decimalCommaRate()
    {
        QmlHarness h;
        QQuickWindow *window = h.showApp(1280);
        QVERIFY(window);
        QVERIFY(click(h, window, QStringLiteral("setUpButton")));
        type(window, QStringLiteral("Jana Berg"));
        QVERIFY(click(h, window, QStringLiteral("chip_EU")));
        QVERIFY(click(h, window, QStringLiteral("businessContinue")));
        QVERIFY(click(h, window, QStringLiteral("clientNameField")));
        type(window, QStringLiteral("Acme"));
        QVERIFY(click(h, window, QStringLiteral("rateField")));
        type(window, QStringLiteral("85,50"));
        QCOMPARE(h.find(QStringLiteral("rateField"))->property("hint").toString(), QStringLiteral("€85.50 per hour"));
        QVERIFY(click(h, window, QStringLiteral("clientContinue")));
        const QList<Project> projects = h.repo().projects();
        QCOMPARE(projects.size(), 1);
        // 85 * 100 + 50 = 8550. A comma dropped as a thousands separator would give 8550 whole
        // euros, stored as 855000.
        QCOMPARE(projects[0].rateMinor, 8550);
        QCOMPARE(projects[0].currency, QStringLiteral("EUR"));
    }

    // The Harvest path: the import page opens over onboarding; when an import brings a client,
    // the shell takes over, and leaving the page later is harmless.
    void harvestPath()
    {
        QmlHarness h;
        QQuickWindow *window = h.showApp(1280);
        QVERIFY(window);
        QVERIFY(click(h, window, QStringLiteral("fromHarvestButton")));
        QVERIFY(click(h, window, QStringLiteral("businessBack")));
        QVERIFY(click(h, window, QStringLiteral("setUpButton")));
        // The Harvest choice survives Back: although the step was entered again through the
        // ordinary setUpButton, Continue still leads to the import.
        QCOMPARE(textOf(h, QStringLiteral("businessContinue")), QStringLiteral("Continue to import"));
        QVERIFY(!shown(h.find<QQuickItem>(QStringLiteral("importButton"))));
        QVERIFY(click(h, window, QStringLiteral("businessContinue")));
        // The page stack is busy while a page moves in, so this polls until the transition ends
        // before looking at the page.
        QTRY_VERIFY(!h.find(QStringLiteral("pages"))->property("busy").toBool());
        QVERIFY(shown(h.find<QQuickItem>(QStringLiteral("importPage"))));

        // Stands in for an import by writing the client straight to the repository; notify() then
        // announces the change, and settling lets the shell react before onboarding() is read.
        h.repo().addClient(QStringLiteral("Imported"), QStringLiteral("USD"));
        h.state->notify();
        QmlHarness::settle(window);
        QVERIFY(!h.find<ShellModel>(QString())->onboarding());
        // Emits the button's signal without a pointer. The invocation itself returns false if the
        // signal does not exist, which fails the check.
        QVERIFY(QMetaObject::invokeMethod(h.find(QStringLiteral("appBarBack")), "clicked"));
        // Depth 1 means only the bottom page is left on the stack.
        QTRY_COMPARE(h.find(QStringLiteral("pages"))->property("depth").toInt(), 1);
    }

    // Settings opens each details page; typing there is saved and shows on return.
    void settingsAndDetails()
    {
        QmlHarness h;
        // Stored before the window is made. With GB as the country, the tax page has the "VAT
        // number" field used below.
        h.repo().setSetting(QStringLiteral("biz_country"), QStringLiteral("GB"));
        QQuickWindow *window = h.showShell(1280);
        QVERIFY(window);
        h.find<ShellModel>(QString())->select(ShellModel::Settings);
        QmlHarness::settle(window);
        QVERIFY(shown(h.find<QQuickItem>(QStringLiteral("settingsScreen"))));

        QVERIFY(click(h, window, QStringLiteral("taxRow")));
        QTRY_VERIFY(!h.find(QStringLiteral("pages"))->property("busy").toBool());  // the page has slid in
        QVERIFY(shown(h.find<QQuickItem>(QStringLiteral("invoiceDetailsPage"))));
        // The item's name is "field_" followed by the setting's key, and the key ends in the
        // field's label.
        QVERIFY(click(h, window, QStringLiteral("field_biz_tax:VAT number")));
        type(window, QStringLiteral(" GB123 "));
        // There is no save step: the value is in the repository, trimmed, while the page is still
        // open.
        QCOMPARE(h.repo().setting(QStringLiteral("biz_tax:VAT number")), QStringLiteral("GB123"));
        QVERIFY(click(h, window, QStringLiteral("appBarBack")));
        QTRY_VERIFY(!h.find(QStringLiteral("pages"))->property("busy").toBool());
        QCOMPARE(h.find<SettingsModel>(QString())->taxSubtitle(), QStringLiteral("VAT number: GB123"));

        // Restore: a cancelled dialog asks nothing; a chosen file is confirmed first.
        QVERIFY(click(h, window, QStringLiteral("restoreRow")));
        // No openAnswers are set in this test, so the file dialog ends as cancelled; the recorded
        // call shows the title and filter it was asked for.
        QCOMPARE(h.platform.calls.last(), QStringLiteral("openFile: Restore from a backup file [Hourwell backup (*.db)]"));
        QVERIFY(!h.find(QStringLiteral("confirmDialog"))->property("visible").toBool());
        // The toast is hidden here, so the one awaited after the backup click cannot be left over
        // from the restore.
        QVERIFY(!h.find<QQuickItem>(QStringLiteral("toast"))->isVisible());

        // Back up: the toast names the copy once it is made.
        QVERIFY(click(h, window, QStringLiteral("backupRow")));
        QTRY_VERIFY(h.find<QQuickItem>(QStringLiteral("toast"))->isVisible());
        // Only the start is compared, because the rest of the message names the copy.
        QVERIFY(h.find(QStringLiteral("toastHost"))->property("message").toString().startsWith(QStringLiteral("Backup saved: ")));
    }

    // Not a check: with HW_SETTINGS_SHOTS=<folder> it writes every onboarding step, Settings and
    // each details page, light and dark, 1280 and 420 wide, as PNG files.
    void screenshots()
    {
        const QString out = qEnvironmentVariable("HW_SETTINGS_SHOTS");
        // QSKIP ends the slot and reports it as skipped, not passed.
        if (out.isEmpty())
            QSKIP("set HW_SETTINGS_SHOTS to a folder to write the screenshots");
        QDir().mkpath(out);
        // Each name is both part of the file name and the script for reaching its state, through
        // the prefix and equality tests below. Thirteen names, two widths and two themes make 52
        // files.
        const QStringList shots{"onboarding-welcome", "onboarding-business", "onboarding-harvest",
                                "onboarding-client", "onboarding-client-error", "onboarding-ready",
                                "settings", "settings-filled", "settings-about", "details-business", "details-tax",
                                "details-bank", "restore-confirm"};
        for (const QString &name : shots) {
            for (int width : {1280, 420}) {
                for (bool dark : {false, true}) {
                    // A new harness for each picture keeps settings and open pages from leaking
                    // into the next; the theme is set before the window is shown.
                    QmlHarness h;
                    h.platform.setDark(dark);
                    QQuickWindow *window = nullptr;
                    if (name.startsWith(QLatin1String("onboarding"))) {
                        window = h.showApp(width);
                        QVERIFY(window);
                        auto *m = h.find<OnboardingModel>(QString());
                        if (name == QLatin1String("onboarding-harvest"))
                            m->movingFromHarvest();
                        else if (name != QLatin1String("onboarding-welcome"))
                            m->setUp();
                        // These three states lie beyond the business step, so it is completed
                        // first; "onboarding-business" and "onboarding-harvest" stop on it.
                        if (name.startsWith(QLatin1String("onboarding-client")) || name == QLatin1String("onboarding-ready")) {
                            m->setBusinessName(QStringLiteral("Ana Lima"));
                            m->continueBusiness();
                        }
                        if (name == QLatin1String("onboarding-client-error")) {
                            // With a client name given, the missing-name message from
                            // firstMinute() is not the one to appear.
                            m->setClientName(QStringLiteral("Acme"));
                            m->setPayLink(QStringLiteral("http://buy.stripe.com/x"));
                            m->saveClient();
                        }
                        // The ready step follows the client step, so this works only after
                        // continueBusiness() above.
                        if (name == QLatin1String("onboarding-ready"))
                            m->skipClient();
                    } else {
                        // Plain "settings" is pictured with nothing filled in; the other
                        // non-onboarding names get these details, stored before showShell() builds
                        // the window.
                        if (name != QLatin1String("settings")) {
                            Repo &r = h.repo();
                            r.setSetting(QStringLiteral("biz_name"), QStringLiteral("Ana Lima Design"));
                            r.setSetting(QStringLiteral("biz_address"), QStringLiteral("12 Rope Walk\nBristol BS1 4QA"));
                            r.setSetting(QStringLiteral("biz_country"), QStringLiteral("GB"));
                            r.setSetting(QStringLiteral("biz_tax:VAT number"), QStringLiteral("GB123456789"));
                            r.setSetting(QStringLiteral("biz_tax:Company number"), QStringLiteral("09876543"));
                            r.setSetting(QStringLiteral("biz_bank:Sort code"), QStringLiteral("20-00-00"));
                            r.setSetting(QStringLiteral("biz_bank:Account number"), QStringLiteral("12345678"));
                        }
                        window = h.showShell(width);
                        QVERIFY(window);
                        h.find<ShellModel>(QString())->select(ShellModel::Settings);
                        QmlHarness::settle(window);
                        if (name == QLatin1String("settings-about")) {
                            // Scrolled to the end, where the version row names the build.
                            for (QQuickItem *i = h.find<QQuickItem>(QStringLiteral("versionRow")); i; i = i->parentItem()) {
                                // The walk up from the row stops at the nearest flickable around
                                // it.
                                if (i->inherits("QQuickFlickable")) {
                                    // The largest scroll offset is content height less view
                                    // height: 1400 of content in an 800 high view gives 600.
                                    i->setProperty("contentY", i->property("contentHeight").toReal() - i->height());
                                    break;
                                }
                            }
                        }
                        if (name.startsWith(QLatin1String("details-"))) {
                            // "details-" is 8 characters long, so "details-tax" leaves "tax" and
                            // the row clicked is "taxRow".
                            QMetaObject::invokeMethod(h.find(name.mid(8) + QStringLiteral("Row")), "clicked");
                        }
                        if (name == QLatin1String("restore-confirm")) {
                            // The answer has to be in place before the click, which asks for the
                            // file; with a file chosen, the confirmation comes up instead of the
                            // cancelled case.
                            h.platform.openAnswers = {QStringLiteral("/home/ana/backups/hourwell-20240301.db")};
                            QMetaObject::invokeMethod(h.find(QStringLiteral("restoreRow")), "clicked");
                        }
                    }
                    QTest::qWait(300);  // let pages and popups finish their transitions
                    QmlHarness::settle(window);
                    // The first arg() fills %1 to %3 together and the second puts the width in %4,
                    // giving names such as settings-dark-420.png.
                    const QString file = QStringLiteral("%1/%2-%3-%4.png").arg(out, name, dark ? "dark" : "light").arg(width);
                    QVERIFY(h.saveShot(window, file));
                }
            }
        }
    }
};

// Supplies main(), which runs the private slots. The moc include after it is needed because a
// Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TestSettingsViews)
#include "test_settings_views.moc"
