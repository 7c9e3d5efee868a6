// The navigation shell: layout by width, the first-run gate, openTrack, destination state,
// the line over a page whose picture is stale, and the theme following the system.

#include "store/sqlite.h"
#include "ui/common/qml_harness.h"
#include "ui/shell/shell.h"

#include <QtTest>
#include <sqlite3.h>

namespace {

// A local time on one fixed day, so that clock readings taken in a test differ only by hour and
// minute.
QDateTime at(int h, int m) { return QDateTime(QDate(2024, 3, 12), QTime(h, m)); }

// Another program holding the data file: reads of the program's own connection fail (as they do
// wherever the file cannot take write-ahead logging) until it lets go.
class Holder
{
public:
    // Construct this only once the page under test has been read, because the program's reads fail
    // from here on. Declared after the harness, it is also destroyed first, so the lock is gone
    // before the harness is torn down.
    explicit Holder(QmlHarness &h)
    {
        // In write-ahead logging mode an exclusive transaction holds up only writers. Going back
        // to a rollback journal makes the lock below shut out readers too.
        execScript(h.repo().db(), "PRAGMA journal_mode = DELETE");
        // The lock needs a connection of its own, since a connection is never blocked by a lock it
        // holds itself.
        sqlite3_open(h.repo().path().toUtf8().constData(), &m_db);
        QCOMPARE(sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        // Each view-model logs its failed refresh; that line is not what these tests look at.
        QLoggingCategory::setFilterRules(QStringLiteral("hourwell.ui.warning=false"));
    }
    ~Holder() { release(); }
    // May be called early and is called again by the destructor; the null handle makes the second
    // call do nothing. An early call lets a test go on to check recovery.
    void release()
    {
        if (!m_db)
            return;
        sqlite3_close_v2(m_db);  // ends its transaction
        m_db = nullptr;
        // Filter rules apply to the whole process, so leaving them set would silence the category
        // in the tests that follow.
        QLoggingCategory::setFilterRules(QString());
    }

private:
    sqlite3 *m_db = nullptr;
};

// Pushes the business details page over the shell through its entry point, as Settings does.
void showInvoiceDetails(QmlHarness &h)
{
    // SettingsPages is reached from QML, so a small object is loaded just to make the call, and
    // its function is then invoked by name.
    QObject *probe = h.loadInline("import QtQuick\nimport Hourwell\n"
                                  "QtObject { function open() { SettingsPages.showInvoiceDetails(\"business\") } }");
    QMetaObject::invokeMethod(probe, "open");
    auto *pages = h.find<QQuickItem>(QStringLiteral("pages"));
    // The push takes time to finish; the depth and the page in front are looked at only once the
    // stack is no longer busy. A depth of 2 is the shell plus the one page pushed.
    QTRY_VERIFY(!pages->property("busy").toBool());
    QCOMPARE(pages->property("depth").toInt(), 2);
}

// Finds the shell in the loaded scene and returns its view-model, or null when there is no shell.
// Callers get a plain QObject, so they work through property names and invokable methods, as QML
// does.
QObject *shellModel(QmlHarness &h)
{
    QObject *shell = h.find(QStringLiteral("shell"));
    return shell ? shell->property("model").value<QObject *>() : nullptr;
}

// Calls the model's select by name, which works only while that method stays invokable with a
// single int.
void select(QObject *model, int index)
{
    QMetaObject::invokeMethod(model, "select", Q_ARG(int, index));
}

}  // namespace

// Qt Test runs each private slot as a test, once per row when a slot of the same name ending in
// _data supplies a table. Tests share no state through this class: each builds its own harness or
// model. Some drive the whole window through the harness and look items up by objectName, while
// others build a ShellModel directly, where only its rules matter.
class TestShell : public QObject
{
    Q_OBJECT

private slots:
    void layoutByWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("rail");
        // 760 and 759 sit on either side of the switch, so a limit that is off by one pixel fails
        // one of these two rows.
        QTest::newRow("760 uses the rail") << 760 << true;
        QTest::newRow("759 uses the bottom bar") << 759 << false;
        QTest::newRow("420 uses the bottom bar") << 420 << false;
        QTest::newRow("1280 uses the rail") << 1280 << true;
    }
    void layoutByWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, rail);
        QmlHarness h;
        // Must be written before the window is shown: with neither this flag nor a client, the
        // gate would show onboarding and the rail would be hidden at every width.
        h.repo().setSetting(QStringLiteral("onboarded"), QStringLiteral("1"));
        QQuickWindow *window = h.showApp(width);
        QVERIFY(window);
        auto *navRail = h.find<QQuickItem>(QStringLiteral("navRail"));
        auto *bottomNav = h.find<QQuickItem>(QStringLiteral("bottomNav"));
        QVERIFY(navRail && bottomNav);
        QCOMPARE(navRail->isVisible(), rail);
        QCOMPARE(bottomNav->isVisible(), !rail);
        // The running bar: in the rail on every destination; under the page on all but Track.
        auto *compactBar = h.find<QQuickItem>(QStringLiteral("compactRunningBar"));
        QVERIFY(compactBar);
        // The app starts on Track, where the compact bar is inactive in both layouts, so this
        // holds before a destination is chosen.
        QVERIFY(!compactBar->property("active").toBool());
        select(shellModel(h), ShellModel::Invoices);
        // Moving to Invoices separates the layouts: at 420 the compact bar becomes active, at 1280
        // it stays inactive because the rail has its own.
        QCOMPARE(compactBar->property("active").toBool(), !rail);
        QObject *railBar = h.find(QStringLiteral("railRunningBar"));
        QCOMPARE(railBar != nullptr, rail);  // a hidden rail holds no bar
        if (rail)
            QCOMPARE(railBar->property("extended").toBool(), true);
        else
            QCOMPARE(compactBar->property("item").value<QObject *>()->property("extended").toBool(), false);
    }

    // Every destination in both themes and both layouts loads and lays out without a warning.
    void everyDestinationLoads_data()
    {
        QTest::addColumn<int>("destination");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("width");
        const char *names[] = {"track", "clients", "invoices", "settings"};
        // Four destinations, two themes and two widths give 16 rows. The loop index goes straight
        // to select, so the names must keep the order of the model's destinations or the row
        // labels would mislead.
        for (int d = 0; d < 4; ++d)
            for (bool dark : {false, true})
                for (int width : {1280, 420})
                    QTest::addRow("%s %s %d", names[d], dark ? "dark" : "light", width) << d << dark << width;
    }
    void everyDestinationLoads()
    {
        QFETCH(int, destination);
        QFETCH(bool, dark);
        QFETCH(int, width);
        QmlHarness h;
        h.platform.setDark(dark);
        // The client gives the screens something to show and also opens the gate, which is why
        // this test sets no onboarded flag.
        const qint64 client = h.repo().addClient(QStringLiteral("Acme"), QStringLiteral("GBP"));
        h.repo().addProject(client, QStringLiteral("Website"), 9000);
        QQuickWindow *window = h.showApp(width);
        QVERIFY(window);
        select(shellModel(h), destination);
        QmlHarness::settle(window);
        auto *screen = h.find<QQuickItem>(QStringLiteral("destination"));
        QVERIFY(screen && screen->property("item").value<QQuickItem *>());
        // Track shows its Day view first; the Week view is laid out only after this switch, so it
        // needs a second pass.
        if (destination == ShellModel::Track) {
            h.find(QStringLiteral("trackScreen"))->setProperty("week", true);
            QmlHarness::settle(window);
        }
    }

    void gate_data()
    {
        QTest::addColumn<QString>("onboarded");  // "" = no setting
        QTest::addColumn<bool>("client");
        QTest::addColumn<bool>("onboarding");
        // Onboarding shows only when the flag is not 1 and there is no client. Either one is
        // enough to open the shell, and a stored 0 counts the same as no flag.
        QTest::newRow("no flag, no clients") << QString() << false << true;
        QTest::newRow("flag 1, no clients") << QStringLiteral("1") << false << false;
        QTest::newRow("a client, no flag") << QString() << true << false;
        QTest::newRow("flag 0, no clients") << QStringLiteral("0") << false << true;
    }
    void gate()
    {
        QFETCH(QString, onboarded);
        QFETCH(bool, client);
        QFETCH(bool, onboarding);
        QmlHarness h;
        // Tests for null, not empty, because a null string stands for a row where nothing is
        // written to the store.
        if (!onboarded.isNull())
            h.repo().setSetting(QStringLiteral("onboarded"), onboarded);
        if (client)
            h.repo().addClient(QStringLiteral("Acme"), QStringLiteral("GBP"));
        // At 1280 the rail would be visible in an open shell, so a hidden rail below can only come
        // from the gate.
        QVERIFY(h.showApp(1280));
        QCOMPARE(shellModel(h)->property("onboarding").toBool(), onboarding);
        QCOMPARE(h.find(QStringLiteral("onboarding"))->property("active").toBool(), onboarding);
        QCOMPARE(h.find<QQuickItem>(QStringLiteral("navRail"))->isVisible(), !onboarding);
    }

    // The gate is evaluated again on every notification: finishing onboarding shows the shell.
    void gateOpensOnNotify()
    {
        QmlHarness h;
        ShellModel model(h.state.get());
        QVERIFY(model.onboarding());
        // The spy is attached after construction, so the count at the end covers only what the
        // notification caused.
        QSignalSpy changed(&model, &ShellModel::changed);
        h.repo().setSetting(QStringLiteral("onboarded"), QStringLiteral("1"));
        QVERIFY(model.onboarding());  // nothing read until the store's change is announced
        h.state->notify();
        QVERIFY(!model.onboarding());
        QCOMPARE(changed.count(), 1);
    }

    void compactRunningBar_data()
    {
        QTest::addColumn<bool>("onboarding");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("destination");
        QTest::addColumn<bool>("shown");
        // The compact bar needs three things at once: a narrow window, a destination other than
        // Track, and a finished onboarding. Each row expecting false breaks just one of them; the
        // last one would show the bar at 420 on Invoices if the gate were open.
        QTest::newRow("narrow, Clients") << false << 759.0 << int(ShellModel::Clients) << true;
        QTest::newRow("narrow, Settings") << false << 420.0 << int(ShellModel::Settings) << true;
        QTest::newRow("narrow, Track") << false << 420.0 << int(ShellModel::Track) << false;
        QTest::newRow("wide, Clients") << false << 760.0 << int(ShellModel::Clients) << false;
        QTest::newRow("onboarding, narrow") << true << 420.0 << int(ShellModel::Invoices) << false;
    }
    void compactRunningBar()
    {
        QFETCH(bool, onboarding);
        QFETCH(double, width);
        QFETCH(int, destination);
        QFETCH(bool, shown);
        QmlHarness h;
        if (!onboarding)
            h.repo().setSetting(QStringLiteral("onboarded"), QStringLiteral("1"));
        // Created after the setting is written, because the model does not see later store changes
        // until it is notified. In the onboarding row the store holds neither flag nor client, so
        // the gate stays shut.
        ShellModel model(h.state.get());
        QSignalSpy layout(&model, &ShellModel::layoutChanged);
        model.setWidth(width);
        model.select(destination);
        QCOMPARE(model.compactRunningBar(), shown);
        QCOMPARE(model.wide(), width >= Theme::kWideMin);
        // Only a lower bound, since setWidth and select may each announce a layout change and the
        // number depends on the row.
        QVERIFY(layout.count() >= 1);
    }

    void selectClamps_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("selected");
        // An index out of range goes to the nearest end: with four destinations, -3 becomes 0 and
        // 9 becomes 3.
        QTest::newRow("below") << -3 << 0;
        QTest::newRow("inside") << 2 << 2;
        QTest::newRow("above") << 9 << 3;
    }
    void selectClamps()
    {
        QFETCH(int, asked);
        QFETCH(int, selected);
        // Built without any application state: selecting and labelling need no store.
        ShellModel model;
        model.select(asked);
        QCOMPARE(model.index(), selected);
        QCOMPARE(model.labels(), (QStringList{"Track", "Clients", "Invoices", "Settings"}));
    }

    // Tapping the running bar on Invoices shows Track with the Day view; on Track the Day/Week
    // choice stays; leaving Track forgets it.
    void openTrack()
    {
        QmlHarness h;
        h.repo().setSetting(QStringLiteral("onboarded"), QStringLiteral("1"));
        QQuickWindow *window = h.showApp(420);
        QVERIFY(window);
        QObject *model = shellModel(h);
        // Week is chosen first so that the reset is visible; starting from Day, the later check
        // would pass even if the choice were kept.
        h.find(QStringLiteral("trackScreen"))->setProperty("week", true);
        select(model, ShellModel::Invoices);
        QmlHarness::settle(window);
        QObject *bar = h.find(QStringLiteral("compactRunningBar"))->property("item").value<QObject *>();
        QVERIFY(bar);
        QMetaObject::invokeMethod(bar, "openTrack");
        QmlHarness::settle(window);
        QCOMPARE(model->property("index").toInt(), int(ShellModel::Track));
        // Looked up afresh, because the screen found before leaving Track may no longer be the one
        // shown.
        QObject *track = h.find(QStringLiteral("trackScreen"));
        QCOMPARE(track->property("week").toBool(), false);

        track->setProperty("week", true);
        QMetaObject::invokeMethod(model, "openTrack");
        // Asking for Track while on it must leave the same screen object in place; a rebuilt one
        // would have lost the Week choice.
        QCOMPARE(h.find(QStringLiteral("trackScreen")), track);
        QCOMPARE(track->property("week").toBool(), true);
    }

    void dayWeekSwitch()
    {
        QmlHarness h;
        h.repo().setSetting(QStringLiteral("onboarded"), QStringLiteral("1"));
        QQuickWindow *window = h.showApp(1280);
        QObject *track = h.find(QStringLiteral("trackScreen"));
        auto *view = h.find<QQuickItem>(QStringLiteral("trackView"));
        QVERIFY(track && view);
        // The class name of a type written in QML carries a generated suffix, so only its
        // beginning can be compared.
        QVERIFY(QString::fromLatin1(view->property("item").value<QObject *>()->metaObject()->className())
                    .startsWith(QLatin1String("TodayScreen")));
        auto *weekSegment = h.find<QQuickItem>(QStringLiteral("segment1"));
        QVERIFY(weekSegment);
        // Mouse events take window coordinates, so a point 10 pixels inside the segment is mapped
        // from the item to the scene. A real click checks the control's wiring, which setting the
        // property would bypass.
        QTest::mouseClick(window, Qt::LeftButton, {}, weekSegment->mapToScene(QPointF(10, 10)).toPoint());
        QmlHarness::settle(window);
        QCOMPARE(track->property("week").toBool(), true);
        QVERIFY(QString::fromLatin1(view->property("item").value<QObject *>()->metaObject()->className())
                    .startsWith(QLatin1String("WeekScreen")));
    }

    // A page pushed over the shell covers it (toasts then sit at the window's bottom) and its
    // app bar's back arrow returns to the shell as it was.
    void pagePushedOverShell()
    {
        QmlHarness h;
        h.repo().setSetting(QStringLiteral("onboarded"), QStringLiteral("1"));
        QQuickWindow *window = h.showApp(420);
        QObject *model = shellModel(h);
        // A destination other than the starting one, so that the check after going back can tell a
        // kept selection from a reset one.
        select(model, ShellModel::Invoices);
        // A minimal page made for this test: it is pushed through AppScope and carries the real
        // app bar, whose back arrow is clicked below.
        QObject *probe = h.loadInline(R"(
import QtQuick
import Hourwell
Item {
    Component {
        id: page
        Rectangle {
            objectName: "pushedPage"
            color: Hw.bg
            HwAppBar { width: parent.width; title: "Client" }
        }
    }
    function open() { AppScope.pushPage(page) }
}
)");
        QMetaObject::invokeMethod(probe, "open");
        auto *pages = h.find<QQuickItem>(QStringLiteral("pages"));
        QTRY_VERIFY(!pages->property("busy").toBool());
        QCOMPARE(pages->property("depth").toInt(), 2);
        QVERIFY(h.find<QQuickItem>(QStringLiteral("pushedPage"))->isVisible());
        // At 420 the bottom bar takes up room in the shell; the host reaching the full window
        // height shows that a pushed page frees that room for toasts.
        QCOMPARE(h.find<QQuickItem>(QStringLiteral("toastHost"))->height(), qreal(window->height()));

        auto *back = h.find<QQuickItem>(QStringLiteral("appBarBack"));
        QTest::mouseClick(window, Qt::LeftButton, {}, back->mapToScene(QPointF(20, 20)).toPoint());
        QTRY_VERIFY(!pages->property("busy").toBool());
        // The pushed page has gone and the shell alone is left on the stack.
        QCOMPARE(pages->property("depth").toInt(), 1);
        QCOMPARE(model->property("index").toInt(), int(ShellModel::Invoices));
        QVERIFY(h.find<QQuickItem>(QStringLiteral("shell"))->isVisible());
    }

    // While the page shown cannot be read afresh, a line over it says since when its picture
    // is, for a destination and for a page pushed over the shell alike, without covering it; the
    // next refresh that reads takes the line away.
    void staleLine_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("Day view") << "day";
        QTest::newRow("Week view") << "week";
        QTest::newRow("Invoices") << "invoices";
        QTest::newRow("business details, pushed") << "pushed";
    }
    void staleLine()
    {
        QFETCH(QString, page);
        // The clock starts at 14:02, which becomes the time of the last good read that the line
        // must later quote.
        QmlHarness h(at(14, 2));
        QQuickWindow *window = h.showShell(1280);
        QVERIFY(window);
        if (page == QLatin1String("week"))
            h.find(QStringLiteral("trackScreen"))->setProperty("week", true);
        if (page == QLatin1String("invoices"))
            select(shellModel(h), ShellModel::Invoices);
        if (page == QLatin1String("pushed"))
            showInvoiceDetails(h);
        // The page has to finish its first read before the file is locked, otherwise there would
        // be no earlier picture to keep showing.
        QmlHarness::settle(window);
        auto *line = h.find<QQuickItem>(QStringLiteral("staleLine"));
        auto *pages = h.find<QQuickItem>(QStringLiteral("pages"));
        QVERIFY(line && pages);
        // The line follows the view-model of the page in front, not of one under it.
        const QHash<QString, QString> shown{{"day", "todayScreen"}, {"week", "weekPage"}, {"pushed", "invoiceDetailsPage"}};
        // Invoices is not in the table, so it is reached through the item that the destination
        // loader holds; the other three pages are found by name.
        QObject *front = shown.contains(page) ? h.find(shown.value(page))
                                              : h.find(QStringLiteral("destination"))->property("item").value<QObject *>();
        QVERIFY(front);
        // Comparing the model objects themselves matters most for the pushed page, where the shell
        // underneath still has a view-model of its own.
        QCOMPARE(line->property("model").value<QObject *>(), front->property("model").value<QObject *>());
        QVERIFY(!line->isVisible());
        QCOMPARE(pages->y(), 0.0);

        Holder holder(h);
        // Moving the clock before the failing refresh tells the two times apart: the text must say
        // 14:02, when the data was read, and not 14:30, when the refresh failed.
        Clock::set(at(14, 30));
        h.state->notify();
        QmlHarness::settle(window);
        QVERIFY(line->isVisible());
        // The search starts at the line, so a text of the same name elsewhere in the scene cannot
        // match.
        QCOMPARE(h.find(QStringLiteral("staleText"), line)->property("text").toString(),
                 QStringLiteral("Couldn’t refresh — showing what was here at 14:02"));
        QVERIFY(line->height() > 0);
        QCOMPARE(pages->y(), line->height());  // the page moves down; nothing of it is covered
        // The height is checked along with the position: a page that only moved down would run off
        // the bottom of the window.
        QCOMPARE(pages->height(), window->height() - line->height());

        // The lock must go before the notification, because that refresh is the one expected to
        // read again.
        holder.release();
        Clock::set(at(14, 31));
        h.state->notify();
        QmlHarness::settle(window);
        QVERIFY(!line->isVisible());
        QCOMPARE(pages->y(), 0.0);
    }

    // Not a check: with HW_SHELL_SHOTS=<folder> it writes the stale line over the Day view and
    // over a pushed page (business details), light and dark, 1280 and 420 wide, as PNG files.
    void screenshots()
    {
        const QString out = qEnvironmentVariable("HW_SHELL_SHOTS");
        if (out.isEmpty())
            QSKIP("set HW_SHELL_SHOTS to a folder to write the screenshots");
        QDir().mkpath(out);
        // Four scenes at two widths in two themes make 16 pictures. The two stale scenes hold the
        // data file locked; the other two show a toast with an action instead.
        for (const char *name : {"stale-day", "stale-pushed", "replaced-file", "log-set-aside"}) {
            for (int width : {1280, 420}) {
                for (bool dark : {false, true}) {
                    // A new harness for each picture keeps the lock, toast, theme and pushed page
                    // of one from showing up in the next.
                    QmlHarness h(at(14, 2));
                    h.platform.setDark(dark);
                    const qint64 client = h.repo().addClient(QStringLiteral("Acme"), QStringLiteral("GBP"));
                    h.repo().addProject(client, QStringLiteral("Website"), 9000);
                    QQuickWindow *window = h.showShell(width, 820);
                    QVERIFY(window);
                    if (QLatin1String(name) == QLatin1String("stale-pushed"))
                        showInvoiceDetails(h);
                    if (QLatin1String(name) == QLatin1String("replaced-file"))
                        h.state->toastWithAction(
                            AppState::replacedFileText(QStringLiteral(
                                "/home/me/.local/share/Hourwell/backups/hourwell-20240312-pre-replace-1710253800000.db")),
                            QStringLiteral("Quit"), [] {});
                    if (QLatin1String(name) == QLatin1String("log-set-aside"))
                        h.state->toastWithAction(
                            QStringLiteral("Changes left beside the data file belonged to another copy of it, so they "
                                           "were set aside, not applied: /home/me/.local/share/Hourwell/"
                                           "hourwell.db-wal.set-aside-1710253800000"),
                            QStringLiteral("OK"), [] {});
                    // Declared outside the condition so that the lock lasts until the picture is
                    // saved. It is constructed in place, which leaves a single owner for the
                    // connection.
                    std::optional<Holder> holder;
                    if (QLatin1String(name).startsWith(QLatin1String("stale")))
                        holder.emplace(h);
                    Clock::set(at(14, 30));
                    h.state->notify();
                    QTest::qWait(300);
                    QmlHarness::settle(window);
                    // The first call fills three places together and the second puts the width in
                    // the last, giving names such as stale-day-light-1280.png.
                    const QString file =
                        QStringLiteral("%1/%2-%3-%4.png").arg(out, QLatin1String(name), dark ? "dark" : "light").arg(width);
                    QVERIFY(h.saveShot(window, file));
                }
            }
        }
    }

    void palette_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("light");
        QTest::addColumn<QString>("dark");
        // The role is both the row's name and the property read from Hw. Colours are written in
        // lower case with six digits, the form QColor::name returns, because they are compared as
        // text.
        QTest::newRow("bg") << "bg" << "#f3eee3" << "#121419";
        QTest::newRow("surface") << "surface" << "#fffdf8" << "#1c1f26";
        QTest::newRow("ink") << "ink" << "#1b1f2a" << "#ece8df";
        QTest::newRow("muted") << "muted" << "#5b5f6b" << "#a3a6af";
        QTest::newRow("line") << "line" << "#d9d2c3" << "#2e323b";
        QTest::newRow("accent") << "accent" << "#d2491a" << "#ff7a45";
        QTest::newRow("onAccent") << "onAccent" << "#ffffff" << "#1a0e08";
        QTest::newRow("ok") << "ok" << "#2f6b4f" << "#7cc4a0";
    }
    // Both palettes exactly; switching the system's setting moves every colour to the other
    // palette over an animation, not at once.
    void palette()
    {
        QFETCH(QString, role);
        QFETCH(QString, light);
        QFETCH(QString, dark);
        QmlHarness h;
        // Hw can be named only inside QML, so the probe holds it in a property from which C++ can
        // take the object.
        QObject *probe = h.loadInline("import QtQuick\nimport Hourwell\nQtObject { property QtObject hw: Hw }");
        QObject *hw = probe->property("hw").value<QObject *>();
        QVERIFY(hw);
        // Reads the property anew on each call, so the retrying checks below see the colour as it
        // moves.
        const auto colour = [&] { return hw->property(role.toLatin1()).value<QColor>().name(); };
        QCOMPARE(colour(), light);
        h.platform.setDark(true);
        // The flag changes at once and only the colours lag behind. No events are processed
        // between the switch and the next check, so the animation has had no chance to finish.
        QCOMPARE(hw->property("dark").toBool(), true);
        QVERIFY(colour() != dark);  // still on its way
        // Keeps processing events and comparing until the colour arrives or the time limit runs
        // out, so the test does not depend on the animation's exact length.
        QTRY_COMPARE(colour(), dark);
        h.platform.setDark(false);
        // The way back is checked too, so that a colour that moves only towards dark would fail.
        QTRY_COMPARE(colour(), light);
    }
};

// Supplies the program's main function. The moc file is included after it because a Q_OBJECT class
// defined in a source file needs its generated code in that same file.
QTEST_MAIN(TestShell)
#include "test_shell.moc"
