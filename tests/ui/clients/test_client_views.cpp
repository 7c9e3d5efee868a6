// The clients views loaded in the program's window: the Clients screen, the client page and both
// dialogs, in light and dark, wide and narrow, without a QML warning; and the paths between them.

#include "ui/common/qml_harness.h"
#include "ui/clients/client_dialog.h"
#include "ui/clients/client_screen.h"
#include "ui/clients/clients.h"
#include "ui/shell/shell.h"

#include <QDir>
#include <QQuickItem>
#include <QtTest>

namespace {

// Ids of the rows that tests refer to again after fill(): the client whose card is opened and the
// project that receives more time.
struct Ids {
    qint64 acme = 0;
    qint64 web = 0;
};

// Three clients: Acme with unbilled time, three invoices (one overdue) and two projects; Bolt
// with nothing; Cato archived.
Ids fill(QmlHarness &h)
{
    Repo &repo = h.repo();
    // Written before any window exists, as the tests without fill() also do, so that the program
    // already finds the setting when it loads.
    repo.setSetting(QStringLiteral("onboarded"), QStringLiteral("1"));
    Ids ids;
    ids.acme = repo.addClient(QStringLiteral("Acme Studio"), QStringLiteral("GBP"), QStringLiteral("1 High Street\nLeeds"),
                              QStringLiteral("GB"), QString(), {{QStringLiteral("VAT number"), QStringLiteral("GB123456789")}});
    // Rates are in minor units, so 8000 is £80.00 an hour. Support below is not billable and adds
    // nothing to the unbilled figure.
    ids.web = repo.addProject(ids.acme, QStringLiteral("Website"), 8000);
    repo.addProject(ids.acme, QStringLiteral("Support"), 0, false);
    const QDateTime now = Clock::now();  // Tuesday 12 March 2024, 10:00
    // 150 minutes at £80.00 an hour make £200.00 unbilled. Yesterday's date is also what the
    // invoice range starts from in invoiceOpensTheEditor().
    repo.addEntry(ids.web, QStringLiteral("Layout"), now.addDays(-1), 150);
    const QDateTime day = QDateTime(now.date(), QTime(0, 0));
    const QList<InvoiceLine> line{InvoiceLine{QStringLiteral("Website"), 600, 8000}};
    // Acme is the only client so far, so first() must be it. This invoice was due 30 days ago and
    // stays unpaid, which makes it the overdue one.
    repo.createInvoice(repo.clients().first(), QStringLiteral("INV-0001"), day.addDays(-60), day.addDays(-30), day, day, line, 0, {}, {}, {});
    const qint64 paid = repo.createInvoice(repo.clients().first(), QStringLiteral("INV-0002"), day.addDays(-40), day.addDays(-10), day, day,
                                           line, 0, {}, {}, {});
    // INV-0002 is past its due date too, but it was paid two days before that date, so it must not
    // count as overdue.
    repo.setInvoicePaid(paid, day.addDays(-12));
    // Unpaid but due in nine days, so it is owed without being overdue.
    repo.createInvoice(repo.clients().first(), QStringLiteral("INV-0003"), day.addDays(-5), day.addDays(9), day, day, line, 0, {}, {}, {});
    repo.addClient(QStringLiteral("Bolt"), QStringLiteral("USD"), QString(), QStringLiteral("US"));
    const qint64 cato = repo.addClient(QStringLiteral("Cato"), QStringLiteral("EUR"));
    repo.setClientArchived(cato, true);
    return ids;
}

// Brings the program to the Clients screen at the given width. The store has to be filled
// beforehand. A missing window is passed on as null for the caller's QVERIFY, because that macro
// ends in a plain return and cannot be used in a function with a result.
QQuickWindow *showClients(QmlHarness &h, int width)
{
    QQuickWindow *window = h.showApp(width);
    if (!window)
        return nullptr;
    h.find<ShellModel>(QString())->select(ShellModel::Clients);
    // Settling before the return lets callers look up and click items of the new screen straight
    // away.
    QmlHarness::settle(window);
    return window;
}

}  // namespace

// Every test builds its own QmlHarness on the stack, with its own store and window, so there is no
// init() or cleanup() and no state passes between tests or data rows.
class TestClientViews : public QObject
{
    Q_OBJECT

private slots:
    void everyViewInEveryTheme_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dark");
        QTest::newRow("wide light") << 1280 << false;
        QTest::newRow("wide dark") << 1280 << true;
        QTest::newRow("narrow light") << 420 << false;
        QTest::newRow("narrow dark") << 420 << true;
    }
    void everyViewInEveryTheme()
    {
        QFETCH(int, width);
        QFETCH(bool, dark);
        QmlHarness h;
        // The theme is chosen before the window is loaded, so the views are created in it and not
        // switched afterwards.
        h.platform.setDark(dark);
        const Ids ids = fill(h);
        QQuickWindow *window = showClients(h, width);
        QVERIFY(window);
        auto *clients = h.find<ClientsModel>(QString());
        QVERIFY(clients);
        // Acme and Bolt. Cato is archived and is represented by the archived heading checked next.
        QCOMPARE(clients->clients()->count(), 2);
        QVERIFY(QmlHarness::shown(h.find<QQuickItem>(QStringLiteral("archivedHeading"))));
        QVERIFY(QmlHarness::shown(h.find<QQuickItem>(QStringLiteral("overdueBadge"))));
        QVERIFY(QmlHarness::shown(h.find<QQuickItem>(QStringLiteral("unbilledRow"))));
        // The empty notice exists as an item even when there are clients, so the check is on its
        // visibility and not on its absence.
        QVERIFY(!h.find<QQuickItem>(QStringLiteral("clientsEmpty"))->isVisible());

        // The card leads to the client's page, whose buttons open the two dialogs.
        h.click(window, QStringLiteral("clientRow"));
        auto *page = h.find<ClientScreenModel>(QString());
        QVERIFY(page);
        QCOMPARE(qint64(page->clientId()), ids.acme);
        QVERIFY(QmlHarness::shown(h.find<QQuickItem>(QStringLiteral("clientName"))));
        h.click(window, QStringLiteral("editClient"));
        QObject *dialog = h.find(QStringLiteral("clientDialog"));
        QVERIFY(dialog);
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Edit client"));
        // The dialog is held as a plain QObject, so its QML close() is called by name. The window
        // must settle before the next click, or the closing dialog could still be in front of the
        // page.
        QMetaObject::invokeMethod(dialog, "close");
        QmlHarness::settle(window);
        h.click(window, QStringLiteral("addProject"));
        QObject *project = h.find(QStringLiteral("projectDialog"));
        QVERIFY(project);
        QCOMPARE(project->property("title").toString(), QStringLiteral("New project for Acme Studio"));
    }

    void emptyAndUnknown()
    {
        QmlHarness h;
        h.repo().setSetting(QStringLiteral("onboarded"), QStringLiteral("1"));
        QQuickWindow *window = showClients(h, 1280);
        QVERIFY(window);
        QVERIFY(QmlHarness::shown(h.find<QQuickItem>(QStringLiteral("clientsEmpty"))));
        QVERIFY(!h.find<QQuickItem>(QStringLiteral("archivedHeading"))->isVisible());

        // The page of a client that does not exist shows its bar only.
        QObject *page = h.load(QStringLiteral("ClientScreen.qml"), {{QStringLiteral("clientId"), 999}});
        QVERIFY(page);
        QVERIFY(!h.find<QQuickItem>(QStringLiteral("editClient"), page)->isVisible());
        QVERIFY(!h.find<QQuickItem>(QStringLiteral("clientName"), page)->isVisible());
    }

    // A client saved in the dialog shows as a card at once.
    void dialogSaveShowsOnTheScreen()
    {
        QmlHarness h;
        h.repo().setSetting(QStringLiteral("onboarded"), QStringLiteral("1"));
        QQuickWindow *window = showClients(h, 1280);
        QVERIFY(window);
        h.click(window, QStringLiteral("addClient"));
        auto *model = h.find<ClientDialogModel>(QString());
        QVERIFY(model);
        // The name goes in through the view-model, while saving goes through the real button, so
        // the button's path to the model is covered.
        model->setName(QStringLiteral("Dune"));
        h.click(window, QStringLiteral("clientSave"));
        // Without any explicit refresh the list already holds the new client, and the dialog is
        // gone because a successful save closes it.
        QCOMPARE(h.find<ClientsModel>(QString())->clients()->count(), 1);
        QVERIFY(!h.find(QStringLiteral("clientDialog")));
    }

    // The card's "Invoice" and the page's "Invoice unbilled time" open the editor on the client's
    // unbilled time: from the day of its first unbilled entry up to the start of tomorrow.
    void invoiceOpensTheEditor_data()
    {
        QTest::addColumn<bool>("fromPage");
        QTest::newRow("card") << false;
        QTest::newRow("client page") << true;
    }
    void invoiceOpensTheEditor()
    {
        QFETCH(bool, fromPage);
        QmlHarness h;
        const Ids ids = fill(h);
        QQuickWindow *window = showClients(h, 1280);
        QVERIFY(window);
        if (fromPage)
            h.click(window, QStringLiteral("clientRow"));
        // Both routes end in the same editor page, so the same three properties are checked
        // whichever way it was opened.
        h.click(window, fromPage ? QStringLiteral("invoiceUnbilled") : QStringLiteral("invoiceButton"));
        QObject *editor = h.find(QStringLiteral("invoiceEditorPage"));
        QVERIFY(editor);
        // Numbers reach QML as doubles, which hold whole numbers exactly up to 2^53, so ids and
        // millisecond times survive the trip and are cast back.
        QCOMPARE(qint64(editor->property("clientId").toDouble()), ids.acme);
        // The clock stands at 12 March, 10:00. The entry of 11 March at 10:00 gives a start of
        // midnight that day, and the end is midnight of 13 March.
        QCOMPARE(qint64(editor->property("fromMs").toDouble()), QDateTime(QDate(2024, 3, 11), QTime(0, 0)).toMSecsSinceEpoch());
        QCOMPARE(qint64(editor->property("toMs").toDouble()), QDateTime(QDate(2024, 3, 13), QTime(0, 0)).toMSecsSinceEpoch());
    }

    // A refresh that changes one client keeps every card's item: the focused card keeps its
    // focus and the changed card shows the new figure.
    void refreshKeepsTheCards()
    {
        QmlHarness h;
        const Ids ids = fill(h);
        QQuickWindow *window = showClients(h, 1280);
        QVERIFY(window);
        QObject *repeater = h.find(QStringLiteral("clientCards"));
        QVERIFY(repeater);
        // Asks the repeater for its item by index. The pointer stays null if the call fails, which
        // the QVERIFY below catches before the pointers are used.
        const auto cardAt = [&](int i) {
            QQuickItem *item = nullptr;
            QMetaObject::invokeMethod(repeater, "itemAt", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, i));
            return item;
        };
        QQuickItem *acme = cardAt(0);
        QQuickItem *bolt = cardAt(1);
        QVERIFY(acme && bolt);
        auto *boltRow = h.find<QQuickItem>(QStringLiteral("clientRow"), bolt);
        QVERIFY(boltRow);
        // The focus goes to Bolt's card while Acme's data changes, so a list rebuilt from scratch
        // would lose it.
        boltRow->forceActiveFocus();
        QVERIFY(boltRow->hasActiveFocus());

        h.repo().addEntry(ids.web, QStringLiteral("More"), Clock::now().addDays(-2), 60);
        // The entry was written straight to the store, so the models have to be told to read
        // again.
        h.state->notify();
        QmlHarness::settle(window);
        // The same pointers mean the same items, not equal looking new ones.
        QCOMPARE(cardAt(0), acme);
        QCOMPARE(cardAt(1), bolt);
        QVERIFY(boltRow->hasActiveFocus());
        // 150 + 60 = 210 minutes, or 3:30, at £80.00 an hour make £280.00.
        QCOMPARE(acme->property("unbilled").toString(), QStringLiteral("£280.00 · 3:30"));
    }

    // Not a check: with HW_CLIENT_SHOTS=<folder> it writes the Clients screen (with cards and
    // empty), the client page and both dialogs, light and dark, 1280 and 420 wide, as PNG files.
    void screenshots()
    {
        const QString out = qEnvironmentVariable("HW_CLIENT_SHOTS");
        if (out.isEmpty())
            QSKIP("set HW_CLIENT_SHOTS to a folder to write the screenshots");
        QDir().mkpath(out);
        // Seven views in two widths and two themes give 28 files. Each starts from a new harness,
        // so a dialog left open in one picture cannot appear in the next.
        for (const char *name : {"clients", "clients-empty", "client-screen", "client-dialog", "client-dialog-error",
                                 "project-dialog", "edit-project-dialog"}) {
            const QString shot = QString::fromLatin1(name);
            for (int width : {1280, 420}) {
                for (bool dark : {false, true}) {
                    QmlHarness h;
                    h.platform.setDark(dark);
                    if (shot == QLatin1String("clients-empty"))
                        h.repo().setSetting(QStringLiteral("onboarded"), QStringLiteral("1"));
                    else
                        fill(h);
                    QQuickWindow *window = showClients(h, width);
                    QVERIFY(window);
                    // The remaining five pictures all start from the client page, reached by the
                    // card as a user would. The two names that begin with "client-dialog" share
                    // the step that opens the dialog.
                    if (shot != QLatin1String("clients") && shot != QLatin1String("clients-empty"))
                        h.click(window, QStringLiteral("clientRow"));
                    if (shot.startsWith(QLatin1String("client-dialog")))
                        h.click(window, QStringLiteral("editClient"));
                    if (shot == QLatin1String("client-dialog-error")) {
                        // A link without https is refused on saving, which keeps the dialog open
                        // with its error showing.
                        h.find<ClientDialogModel>(QString())->setPayLink(QStringLiteral("http://pay.example"));
                        h.click(window, QStringLiteral("clientSave"));
                    }
                    if (shot == QLatin1String("project-dialog"))
                        h.click(window, QStringLiteral("addProject"));
                    if (shot == QLatin1String("edit-project-dialog"))
                        h.click(window, QStringLiteral("projectRow"));
                    QTest::qWait(300);
                    QmlHarness::settle(window);
                    // The name is built from view, theme and width, for example
                    // "clients-dark-420.png".
                    const QString file = QStringLiteral("%1/%2-%3-%4.png").arg(out, shot, dark ? "dark" : "light").arg(width);
                    QVERIFY(h.saveShot(window, file));
                }
            }
        }
    }
};

// The views need a full application object and a platform that can show windows, which QTEST_MAIN
// sets up.
QTEST_MAIN(TestClientViews)
#include "test_client_views.moc"
