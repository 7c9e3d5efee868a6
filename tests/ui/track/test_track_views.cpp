// The time-tracking views loaded in the program's window: every screen and dialog in light and
// dark, wide and narrow, without a QML warning; the width breakpoints; the cells' keyboard path.

#include "ui/common/qml_harness.h"
#include "core/units.h"
#include "ui/track/running_bar.h"
#include "ui/shell/shell.h"
#include "ui/track/today.h"
#include "ui/track/week.h"
#include "ui/track/week_cell.h"

#include <QDir>
#include <QQuickItem>
#include <QtTest>

namespace {

struct Data {
    qint64 web = 0;
    qint64 app = 0;
};

// A store with two projects and time this week; `running` starts a timer 25 minutes ago.
Data fill(QmlHarness &h, bool running)
{
    Repo &repo = h.repo();
    repo.setSetting(QStringLiteral("onboarded"), QStringLiteral("1"));
    Data d;
    d.web = repo.addProject(repo.addClient(QStringLiteral("Acme"), QStringLiteral("GBP")), QStringLiteral("Website"), 8000);
    d.app = repo.addProject(repo.addClient(QStringLiteral("Bolt"), QStringLiteral("USD")), QStringLiteral("App"), 9500);
    const QDate today = Clock::now().date();  // Tuesday 12 March 2024, 10:00
    repo.addEntry(d.web, QStringLiteral("Homepage layout"), QDateTime(today.addDays(-1), QTime(9, 0)), 150);
    repo.addEntry(d.app, QStringLiteral("Sync bug"), QDateTime(today.addDays(-1), QTime(13, 0)), 90);
    repo.addEntry(d.web, QStringLiteral("Client call"), QDateTime(today, QTime(8, 0)), 45);
    if (running) {
        Clock::set(Clock::now().addSecs(-25 * 60));
        repo.start(d.app, QStringLiteral("Release notes"));
        Clock::set(Clock::now().addSecs(25 * 60));
    }
    return d;
}

// Invoices Monday's Website time (2:30), so that its cell is locked.
void billMonday(QmlHarness &h, const Data &d)
{
    Repo &repo = h.repo();
    const QDateTime today = dayOf(Clock::now());
    const QDateTime monday = addDays(today, -1);
    QList<qint64> ids;
    for (const Entry &e : repo.entriesBetween(monday, today, d.web))
        ids.append(e.id);
    repo.createInvoice(repo.clients().first(), QStringLiteral("INV-0001"), today, addDays(today, 14), monday, today,
                       {InvoiceLine{QStringLiteral("Website"), 150, 8000}}, 0, QString(), QString(), ids);
}

void showWeek(QmlHarness &h, QQuickWindow *window)
{
    QObject *sw = h.find(QStringLiteral("dayWeekSwitch"));
    QVERIFY(sw);
    QMetaObject::invokeMethod(sw, "activated", Q_ARG(int, 1));
    QmlHarness::settle(window);
}

void type(QWindow *window, const char *text)
{
    for (const char *c = text; *c; ++c)
        QTest::keyClick(window, *c);
}

// Every live object of type T in the window's item tree (each of them may hold a ticker).
template <typename T>
QSet<T *> liveIn(QQuickWindow *window)
{
    QSet<T *> found;
    QList<QQuickItem *> todo{window->contentItem()};
    while (!todo.isEmpty()) {
        QQuickItem *item = todo.takeLast();
        for (T *o : item->findChildren<T *>())
            found.insert(o);
        todo.append(item->childItems());
    }
    return found;
}

// What a user can operate in the window's item tree, as shown now, and that has no accessible
// name: buttons (and delegates), drop-downs, text fields, and areas that take a click (a pointing
// hand says so; such an area may leave the name to the item it covers, its parent). Each is
// described by its class and object name.
QStringList unnamedControls(QQuickWindow *window)
{
    QStringList unnamed;
    QList<QQuickItem *> todo{window->contentItem()};
    while (!todo.isEmpty()) {
        QQuickItem *item = todo.takeLast();
        if (!item->isVisible() || !item->isEnabled())
            continue;
        todo.append(item->childItems());
        const bool clickArea = item->inherits("QQuickMouseArea")
            && item->cursor().shape() == Qt::PointingHandCursor;
        const bool operable = item->inherits("QQuickAbstractButton") || item->inherits("QQuickComboBox")
            || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit") || clickArea;
        QString name = accessibleName(item);
        if (clickArea && name.isEmpty() && item->parentItem())
            name = accessibleName(item->parentItem());
        if (operable && name.trimmed().isEmpty())
            unnamed.append(QString::fromLatin1(item->metaObject()->className()) + QLatin1Char(' ') + item->objectName());
    }
    return unnamed;
}

}  // namespace

class TestTrackViews : public QObject
{
    Q_OBJECT

private slots:
    // The controls of the Today screen are announced by the label they show: the common field,
    // drop-down and buttons take their label as their name.
    void controlsCarryTheirLabelAsName()
    {
        QmlHarness h;
        fill(h, false);
        QQuickWindow *window = h.showApp(1280);
        QVERIFY(window);
        QObject *taskField = h.find(QStringLiteral("taskField"))->property("field").value<QObject *>();
        QCOMPARE(accessibleName(taskField), QStringLiteral("What are you working on?"));
        QCOMPARE(accessibleName(h.find(QStringLiteral("projectDropdown"))), QStringLiteral("Project"));
        QCOMPARE(accessibleName(h.find(QStringLiteral("punchIn"))), QStringLiteral("Punch in"));
        QCOMPARE(accessibleName(h.find(QStringLiteral("addTime"))), QStringLiteral("Add time"));
    }

    // Every control of the Today screen (and the shell around it) a user can operate has a name
    // for screen readers, idle and running, wide and narrow.
    void everyControlIsNamed_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("running");
        for (int width : {1280, 420})
            for (bool running : {false, true})
                QTest::addRow("%d %s", width, running ? "running" : "idle") << width << running;
    }
    void everyControlIsNamed()
    {
        QFETCH(int, width);
        QFETCH(bool, running);
        QmlHarness h;
        fill(h, running);
        QQuickWindow *window = h.showApp(width);
        QVERIFY(window);
        QmlHarness::settle(window);
        const QStringList unnamed = unnamedControls(window);
        QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("unnamed: ") + unnamed.join(QStringLiteral(", "))));
    }

    void screensLoadCleanly_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("running");
        for (int width : {1280, 420})
            for (bool dark : {false, true})
                for (bool running : {false, true})
                    QTest::addRow("%d %s %s", width, dark ? "dark" : "light", running ? "running" : "idle")
                        << width << dark << running;
    }
    void screensLoadCleanly()
    {
        QFETCH(int, width);
        QFETCH(bool, dark);
        QFETCH(bool, running);
        QmlHarness h;
        h.platform.setDark(dark);
        fill(h, running);
        QQuickWindow *window = h.showApp(width);
        QVERIFY(window);

        QCOMPARE(QmlHarness::shown(h.find<QQuickItem>(QStringLiteral("clockCard"))), true);
        // Inside the card 1280 leaves more than 640 pixels, 420 less.
        const QString punchOut = QLatin1String(width > 640 ? "punchOut" : "punchOutNarrow");
        QCOMPARE(QmlHarness::shown(h.find<QQuickItem>(punchOut)), running);
        QCOMPARE(QmlHarness::shown(h.find<QQuickItem>(QStringLiteral("punchIn"))), !running);
        QCOMPARE(QmlHarness::shown(h.find<QQuickItem>(QStringLiteral("recentCard"))), !running);
        QVERIFY(QmlHarness::shown(h.find<QQuickItem>(QStringLiteral("entriesCard"))));
        // The rail's running bar shows on every destination of the wide layout; the narrow
        // layout's compact bar is not there on Track.
        QCOMPARE(QmlHarness::shown(h.find<QQuickItem>(QStringLiteral("railRunningBar"))), running && width >= 760);

        // The entry dialog, over the Today screen.
        QObject *addTime = h.find(QStringLiteral("addTime"));
        QVERIFY(addTime);
        QMetaObject::invokeMethod(addTime, "clicked");
        QmlHarness::settle(window);
        QObject *dialog = h.find(QStringLiteral("entryDialog"));
        QVERIFY(dialog);
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Add time"));
        QMetaObject::invokeMethod(h.find(QStringLiteral("entryDate")), "clicked");
        QmlHarness::settle(window);
        QVERIFY(h.find(QStringLiteral("datePicker"))->property("visible").toBool());
        QMetaObject::invokeMethod(h.find(QStringLiteral("datePickerOk")), "clicked");
        QMetaObject::invokeMethod(h.find(QStringLiteral("entryTime")), "clicked");
        QmlHarness::settle(window);
        QVERIFY(h.find(QStringLiteral("timePicker"))->property("visible").toBool());
        QMetaObject::invokeMethod(h.find(QStringLiteral("timePickerCancel")), "clicked");
        QMetaObject::invokeMethod(h.find(QStringLiteral("entryDismiss")), "clicked");
        QmlHarness::settle(window);

        showWeek(h, window);
        QVERIFY(h.find<WeekModel>(QString()));
        QCOMPARE(QmlHarness::shown(h.find<QQuickItem>(QStringLiteral("wideGrid"))), width >= 600);
        QCOMPARE(QmlHarness::shown(h.find<QQuickItem>(QStringLiteral("weekChart"))), width < 600);
    }

    void gridBreakpoint_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("cardWidth");
        // The grid's card hugs the 868-pixel grid and its border, or takes the page's width and
        // scrolls.
        QTest::newRow("1280 shows the wide grid in a card as wide as it") << 1280 << true << 868 + 2;
        QTest::newRow("600 shows the wide grid") << 600 << true << 600 - 2 * 16;
        QTest::newRow("599 shows the chart and compact grid") << 599 << false << 0;
    }
    void gridBreakpoint()
    {
        QFETCH(int, width);
        QFETCH(bool, wide);
        QmlHarness h;
        fill(h, false);
        QQuickWindow *window = h.showApp(width);
        QVERIFY(window);
        showWeek(h, window);
        QCOMPARE(QmlHarness::shown(h.find<QQuickItem>(QStringLiteral("wideGrid"))), wide);
        QCOMPARE(QmlHarness::shown(h.find<QQuickItem>(QStringLiteral("weekChart"))), !wide);
        QCOMPARE(QmlHarness::shown(h.find<QQuickItem>(QStringLiteral("compactGrid"))), !wide);
        if (wide) {
            QFETCH(int, cardWidth);
            QCOMPARE(h.find<QQuickItem>(QStringLiteral("wideGrid"))->width(), qreal(cardWidth));
        } else {
            // 150 + 90 minutes on Monday against the 8-hour scale: 240 x 72 / 480 + 4.
            QCOMPARE(h.find<QQuickItem>(QStringLiteral("bar_0"))->height(), 40.0);
            QCOMPARE(h.find<QQuickItem>(QStringLiteral("bar_3"))->height(), 4.0);
        }
    }

    void compactBarTakesNoSpaceWhenIdle_data()
    {
        QTest::addColumn<bool>("running");
        QTest::newRow("idle") << false;
        QTest::newRow("running") << true;
    }
    void compactBarTakesNoSpaceWhenIdle()
    {
        QFETCH(bool, running);
        QmlHarness h;
        fill(h, running);
        QQuickWindow *window = h.showApp(420);
        QVERIFY(window);
        auto *shell = h.find<ShellModel>(QString());
        QVERIFY(shell);
        shell->select(ShellModel::Invoices);
        QmlHarness::settle(window);
        auto *slot = h.find<QQuickItem>(QStringLiteral("compactRunningBar"));
        QVERIFY(slot);
        QCOMPARE(slot->height() > 0, running);
    }

    // Stopping from the compact bar: the toast that follows sits just above the bottom bar, not
    // where the running bar was.
    void toastAfterCompactStopSitsOnTheBottomBar()
    {
        QmlHarness h;
        Clock::set(Clock::now().addSecs(-30));
        fill(h, false);
        h.repo().start(h.repo().projects().first().id, QStringLiteral("Short"));
        Clock::set(Clock::now().addSecs(30));  // under a minute: stopping says so
        QQuickWindow *window = h.showApp(700);
        QVERIFY(window);
        h.find<ShellModel>(QString())->select(ShellModel::Invoices);
        QmlHarness::settle(window);
        QMetaObject::invokeMethod(h.find(QStringLiteral("compactStop")), "clicked");
        QmlHarness::settle(window);
        auto *host = h.find<QQuickItem>(QStringLiteral("toastHost"));
        QVERIFY(host->property("showing").toBool());
        auto *bottomNav = h.find<QQuickItem>(QStringLiteral("bottomNav"));
        QCOMPARE(host->height(), window->height() - bottomNav->height());
    }

    // At the narrowest layout a compact cell shows its whole value, however wide the figures.
    void compactCellsShowTheWholeValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("10:30") << QStringLiteral("10:30");
        QTest::newRow("100:00") << QStringLiteral("100:00");
    }
    void compactCellsShowTheWholeValue()
    {
        QFETCH(QString, text);
        QmlHarness h;
        const Data d = fill(h, false);
        QQuickWindow *window = h.showApp(380);
        QVERIFY(window);
        showWeek(h, window);
        auto *cell = h.find<QQuickItem>(QStringLiteral("compactCell_%1_0").arg(d.web));
        QVERIFY(cell);
        cell->setProperty("text", text);
        QmlHarness::settle(window);
        const qreal room = cell->width() - cell->property("leftPadding").toReal() - cell->property("rightPadding").toReal();
        QVERIFY2(cell->property("contentWidth").toReal() <= room,
                 qPrintable(QStringLiteral("%1 wide in %2").arg(cell->property("contentWidth").toReal()).arg(room)));
    }

    // Text typed in a cell is stored when the week view goes away before the cell loses focus.
    void typedCellCommittedWhenTheViewGoes_data()
    {
        QTest::addColumn<bool>("toDay");  // else another destination
        QTest::newRow("Day/Week switch") << true;
        QTest::newRow("another destination") << false;
    }
    void typedCellCommittedWhenTheViewGoes()
    {
        QFETCH(bool, toDay);
        QmlHarness h;
        const Data d = fill(h, false);
        QQuickWindow *window = h.showApp(1280);
        QVERIFY(window);
        showWeek(h, window);
        auto *monday = h.find<QQuickItem>(QStringLiteral("cell_%1_0").arg(d.web));
        QVERIFY(monday);
        monday->forceActiveFocus();
        QMetaObject::invokeMethod(monday, "selectAll");
        type(window, "1.5");
        if (toDay)
            QMetaObject::invokeMethod(h.find(QStringLiteral("dayWeekSwitch")), "activated", Q_ARG(int, 0));
        else
            h.find<ShellModel>(QString())->select(ShellModel::Clients);
        QTRY_COMPARE(h.repo().weekGrid(weekStart(Clock::now())).value(d.web).at(0), 90);
    }

    // The time picker answers a click on a number, the mouse wheel and the arrow keys.
    void timePickerAnswersClickWheelAndKeys()
    {
        QmlHarness h;
        fill(h, false);
        QQuickWindow *window = h.showApp(1280);
        QVERIFY(window);
        QMetaObject::invokeMethod(h.find(QStringLiteral("addTime")), "clicked");
        QmlHarness::settle(window);
        QMetaObject::invokeMethod(h.find(QStringLiteral("entryTime")), "clicked");
        QmlHarness::settle(window);
        auto *hours = h.find<QQuickItem>(QStringLiteral("timePickerHour"));
        auto *minutes = h.find<QQuickItem>(QStringLiteral("timePickerMinute"));
        QVERIFY(hours && minutes);
        QCOMPARE(hours->property("currentIndex").toInt(), 9);
        const QStringList hourTexts = hours->property("model").toStringList();
        QCOMPARE(hourTexts.size(), 24);
        QCOMPARE(hourTexts.at(9), QStringLiteral("09"));
        QCOMPARE(minutes->property("model").toStringList().last(), QStringLiteral("59"));

        // Click the number one below the current one.
        const QPointF below = hours->mapToScene(QPointF(hours->width() / 2, hours->height() / 2 + hours->height() / 5));
        QTest::mouseClick(window, Qt::LeftButton, {}, below.toPoint());
        QTRY_COMPARE(hours->property("currentIndex").toInt(), 10);

        QTest::keyClick(window, Qt::Key_Down);
        QCOMPARE(hours->property("currentIndex").toInt(), 11);
        QTest::keyClick(window, Qt::Key_Up);
        QTest::keyClick(window, Qt::Key_Up);
        QCOMPARE(hours->property("currentIndex").toInt(), 9);

        const int minute = minutes->property("currentIndex").toInt();
        const QPoint centre = minutes->mapToScene(QPointF(minutes->width() / 2, minutes->height() / 2)).toPoint();
        QWheelEvent wheel(centre, window->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window, &wheel);
        QTRY_COMPARE_WITH_TIMEOUT(minutes->property("currentIndex").toInt(), (minute + 1) % 60, 500);
    }

    // Each running bar and Today screen ticks once a second, so only the ones on view may exist:
    // one bar in the rail (wide) or under the page (narrow, not on Track), and the Today model
    // in the Day view alone.
    void tickersExistOnlyWhereShown_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("destination");
        QTest::addColumn<bool>("week");
        QTest::addColumn<int>("bars");
        QTest::addColumn<int>("todays");
        QTest::newRow("wide, Day") << 1280 << int(ShellModel::Track) << false << 1 << 1;
        QTest::newRow("wide, Week") << 1280 << int(ShellModel::Track) << true << 1 << 0;
        QTest::newRow("wide, Invoices") << 1280 << int(ShellModel::Invoices) << false << 1 << 0;
        QTest::newRow("narrow, Day") << 420 << int(ShellModel::Track) << false << 0 << 1;
        QTest::newRow("narrow, Invoices") << 420 << int(ShellModel::Invoices) << false << 1 << 0;
    }
    void tickersExistOnlyWhereShown()
    {
        QFETCH(int, width);
        QFETCH(int, destination);
        QFETCH(bool, week);
        QFETCH(int, bars);
        QFETCH(int, todays);
        QmlHarness h;
        fill(h, true);
        QQuickWindow *window = h.showApp(width);
        QVERIFY(window);
        if (week)
            showWeek(h, window);
        h.find<ShellModel>(QString())->select(destination);
        QmlHarness::settle(window);
        QCOMPARE(liveIn<RunningBarModel>(window).size(), bars);
        QCOMPARE(liveIn<TodayModel>(window).size(), todays);

        // Switching the layout makes the bar afresh in its other form.
        window->resize(width >= 760 ? 420 : 1280, 820);
        QmlHarness::settle(window);
        const int barsAfter = width >= 760 ? (destination == ShellModel::Track ? 0 : 1) : 1;
        QCOMPARE(liveIn<RunningBarModel>(window).size(), barsAfter);
    }

    void cellsCommitOnFocusAndUndoWithCtrlZ()
    {
        QmlHarness h;
        const Data d = fill(h, false);
        QQuickWindow *window = h.showApp(1280);
        QVERIFY(window);
        showWeek(h, window);
        auto *monday = h.find<QQuickItem>(QStringLiteral("cell_%1_0").arg(d.web));
        auto *tuesday = h.find<QQuickItem>(QStringLiteral("cell_%1_1").arg(d.web));
        QVERIFY(monday && tuesday);
        QCOMPARE(monday->property("text").toString(), QStringLiteral("2:30"));

        monday->forceActiveFocus();
        QMetaObject::invokeMethod(monday, "selectAll");
        type(window, "1.5");
        tuesday->forceActiveFocus();  // focus loss commits
        QmlHarness::settle(window);
        QCOMPARE(h.repo().weekGrid(weekStart(Clock::now())).value(d.web).at(0), 90);
        QCOMPARE(monday->property("text").toString(), QStringLiteral("1:30"));

        QMetaObject::invokeMethod(tuesday, "selectAll");
        type(window, "25");
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(h.find<WeekCell>(QString(), tuesday)->error());

        // Ctrl+Z inside a cell undoes the last committed change, not the field's typing.
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QmlHarness::settle(window);
        QCOMPARE(h.repo().weekGrid(weekStart(Clock::now())).value(d.web).at(0), 150);
        QCOMPARE(monday->property("text").toString(), QStringLiteral("2:30"));
        QVERIFY(!h.state->canUndo());
    }

    // Billed time is marked before typing; a refused value says why beside the cell, is marked
    // by more than colour, and gives way to the stored value once the focus leaves.
    void refusedAndLockedCells()
    {
        QmlHarness h;
        const Data d = fill(h, false);
        billMonday(h, d);
        QQuickWindow *window = h.showApp(1280);
        QVERIFY(window);
        showWeek(h, window);
        auto *monday = h.find<QQuickItem>(QStringLiteral("cell_%1_0").arg(d.web));
        auto *tuesday = h.find<QQuickItem>(QStringLiteral("cell_%1_1").arg(d.web));
        QVERIFY(monday && tuesday);
        // The text of the reason bubble showing beside a cell, or empty.
        auto reasonShown = [&h]() {
            QObject *tip = h.find(QStringLiteral("cellReason"));
            return tip && tip->property("visible").toBool() ? tip->property("text").toString() : QString();
        };
        QVERIFY(QmlHarness::shown(h.find<QQuickItem>(QStringLiteral("lockMark"), monday)));
        QVERIFY(!QmlHarness::shown(h.find<QQuickItem>(QStringLiteral("lockMark"), tuesday)));
        QCOMPARE(accessibleOf(monday)->property("description").toString(),
                 QStringLiteral("2:30 of it is invoiced or still running"));

        monday->forceActiveFocus(Qt::TabFocusReason);
        QMetaObject::invokeMethod(monday, "selectAll");
        type(window, "1");
        QTest::keyClick(window, Qt::Key_Return);
        QmlHarness::settle(window);
        const QString why = WeekModel::lockedReason(150);
        QVERIFY(monday->hasActiveFocus());
        QCOMPARE(monday->property("text").toString(), QStringLiteral("1"));
        QVERIFY(QmlHarness::shown(h.find<QQuickItem>(QStringLiteral("errorMark"), monday)));
        QCOMPARE(accessibleOf(monday)->property("description").toString(), why);
        QCOMPARE(reasonShown(), why);
        QCOMPARE(h.find(QStringLiteral("toastHost"))->property("message").toString(), why);

        tuesday->forceActiveFocus(Qt::TabFocusReason);
        QmlHarness::settle(window);
        QCOMPARE(monday->property("text").toString(), QStringLiteral("2:30"));
        QVERIFY(!QmlHarness::shown(h.find<QQuickItem>(QStringLiteral("errorMark"), monday)));
        QCOMPARE(reasonShown(), QString());
        QCOMPARE(h.repo().weekGrid(weekStart(Clock::now())).value(d.web).at(0), 150);

        // Unreadable text stays as typed, marked, with its reason, after the focus has gone.
        QMetaObject::invokeMethod(tuesday, "selectAll");
        type(window, "25");
        QTest::keyClick(window, Qt::Key_Return);
        QmlHarness::settle(window);
        QCOMPARE(reasonShown(), WeekCell::unreadableReason());
        monday->forceActiveFocus(Qt::TabFocusReason);
        QmlHarness::settle(window);
        QCOMPARE(tuesday->property("text").toString(), QStringLiteral("25"));
        QVERIFY(QmlHarness::shown(h.find<QQuickItem>(QStringLiteral("errorMark"), tuesday)));
        QCOMPARE(accessibleOf(tuesday)->property("description").toString(), WeekCell::unreadableReason());
    }

    // Old weeks: the title opens a date picker, "This week" and Home come back, and an import's
    // "Show" lands on Track's Week view at the week asked for, from a page over the shell.
    void findingOldWeeks()
    {
        QmlHarness h;
        fill(h, false);
        QQuickWindow *window = h.showApp(1280);
        QVERIFY(window);
        showWeek(h, window);
        auto *title = h.find<QQuickItem>(QStringLiteral("pageTitle"));
        QVERIFY(QmlHarness::shown(title));
        QVERIFY(!QmlHarness::shown(h.find<QQuickItem>(QStringLiteral("thisWeek"))));
        QTest::mouseClick(window, Qt::LeftButton, {}, title->mapToScene(QPointF(10, title->height() / 2)).toPoint());
        QmlHarness::settle(window);
        QObject *picker = h.find(QStringLiteral("datePicker"));
        QVERIFY(picker && picker->property("opened").toBool());
        QMetaObject::invokeMethod(picker, "picked", Q_ARG(int, 2015), Q_ARG(int, 12), Q_ARG(int, 3));
        QMetaObject::invokeMethod(picker, "close");
        QmlHarness::settle(window);
        QCOMPARE(title->property("text").toString(), QStringLiteral("30 Nov – 6 Dec 2015"));
        QVERIFY(QmlHarness::shown(h.find<QQuickItem>(QStringLiteral("thisWeek"))));

        h.find<QQuickItem>(QStringLiteral("weekPage"))->forceActiveFocus();
        QTest::keyClick(window, Qt::Key_Home);
        QmlHarness::settle(window);
        QCOMPARE(title->property("text").toString(), QStringLiteral("11 – 17 Mar"));

        // From Settings' import page: "Show" closes it and shows the week on Track.
        h.find<ShellModel>(QString())->select(3);
        QmlHarness::settle(window);
        auto *importRow = h.find<QQuickItem>(QStringLiteral("importRow"));
        QVERIFY(QmlHarness::shown(importRow));
        QMetaObject::invokeMethod(importRow, "clicked");
        QmlHarness::settle(window);
        QVERIFY(QmlHarness::shown(h.find<QQuickItem>(QStringLiteral("importPage"))));
        h.state->requestWeek(QDate(2015, 12, 3));
        QmlHarness::settle(window);
        QVERIFY(!QmlHarness::shown(h.find<QQuickItem>(QStringLiteral("importPage"))));
        auto *page = h.find<QQuickItem>(QStringLiteral("weekPage"));
        QVERIFY(QmlHarness::shown(page));
        QCOMPARE(h.find<QQuickItem>(QStringLiteral("pageTitle"), page)->property("text").toString(),
                 QStringLiteral("30 Nov – 6 Dec 2015"));
    }

    void deleteShowsAToastThatUndoes()
    {
        QmlHarness h;
        const Data d = fill(h, false);
        QQuickWindow *window = h.showApp(1280);
        QVERIFY(window);
        auto *today = h.find<TodayModel>(QString());
        QMetaObject::invokeMethod(h.find(QStringLiteral("todayScreen")), "openEntry",
                                  Q_ARG(QVariant, today->entries()->rows().first().entryId));
        QmlHarness::settle(window);
        QMetaObject::invokeMethod(h.find(QStringLiteral("entryDelete")), "clicked");
        QmlHarness::settle(window);
        QCOMPARE(today->entries()->count(), 0);
        QObject *toast = h.find(QStringLiteral("toastHost"));
        QCOMPARE(toast->property("message").toString(), QStringLiteral("Entry deleted"));
        QVERIFY(toast->property("hasUndo").toBool());

        // The dialog is gone by now; its undo still works.
        h.engine->collectGarbage();
        QMetaObject::invokeMethod(h.find(QStringLiteral("toastUndo")), "clicked");
        QmlHarness::settle(window);
        QCOMPARE(today->entries()->count(), 1);
        QCOMPARE(today->entries()->rows().first().task, QStringLiteral("Client call"));
        QCOMPARE(h.repo().entry(today->entries()->rows().first().entryId)->projectId, d.web);
    }

    void addRowThroughItsDialog()
    {
        QmlHarness h;
        fill(h, false);
        const qint64 audit = h.repo().addProject(h.repo().addClient(QStringLiteral("Cora"), QStringLiteral("EUR")), QStringLiteral("Audit"), 7000);
        QQuickWindow *window = h.showApp(1280);
        QVERIFY(window);
        showWeek(h, window);
        QObject *addRow = h.find(QStringLiteral("addRow"));
        QMetaObject::invokeMethod(addRow, "clicked");
        QmlHarness::settle(window);
        QObject *dialog = h.find(QStringLiteral("addRowDialog"));
        QVERIFY(dialog->property("visible").toBool());
        QCOMPARE(dialog->property("candidates").value<OptionsModel *>()->ids(), QList<qint64>({audit}));
        QMetaObject::invokeMethod(h.find(QStringLiteral("addRowOption")), "clicked");
        QmlHarness::settle(window);
        QVERIFY(!dialog->property("visible").toBool());
        QVERIFY(h.find<QQuickItem>(QStringLiteral("cell_%1_0").arg(audit)));

        QMetaObject::invokeMethod(addRow, "clicked");
        QmlHarness::settle(window);
        QCOMPARE(h.find(QStringLiteral("toastHost"))->property("message").toString(),
                 QStringLiteral("Every project is already on this week."));
    }

    // Not a check: with HW_TRACK_SHOTS=<folder> it writes the time screens in their states (Today
    // idle, running, without entries and without projects; Week; the entry dialog new, with an
    // error, editing and invoiced; both pickers; the compact running bar), light and dark, 1280
    // and 420 wide, plus the in-between widths where the running card and the grid change
    // layout, as PNG files for a person to compare.
    void screenshots()
    {
        const QString out = qEnvironmentVariable("HW_TRACK_SHOTS");
        if (out.isEmpty())
            QSKIP("set HW_TRACK_SHOTS to a folder to write the screenshots");
        QDir().mkpath(out);
        struct Shot {
            const char *name;
            QList<int> widths;
        };
        const QList<Shot> shots{
            {"today-idle", {1280, 420}},      {"today-running", {1280, 900, 420}},
            {"today-no-entries", {1280, 420}}, {"today-no-projects", {1280, 420}},
            {"week", {1280, 700, 420}},       {"week-no-projects", {1280, 420}},
            {"week-refused", {1280, 420}},
            {"entry-dialog", {1280, 420}},    {"entry-dialog-error", {1280, 420}},
            {"edit-dialog", {1280, 420}},     {"invoiced-dialog", {1280, 420}},
            {"date-picker", {1280, 420}},     {"time-picker", {1280, 420}},
            {"invoices-running", {1280, 420}},
        };
        for (const Shot &shot : shots) {
            const QString name = QString::fromLatin1(shot.name);
            for (int width : shot.widths) {
                for (bool dark : {false, true}) {
                    QmlHarness h;
                    h.platform.setDark(dark);
                    if (name == QLatin1String("today-no-projects") || name == QLatin1String("week-no-projects")) {
                        h.repo().setSetting(QStringLiteral("onboarded"), QStringLiteral("1"));
                    } else {
                        const Data d = fill(h, name.endsWith(QLatin1String("running")) || name == QLatin1String("week"));
                        if (name == QLatin1String("today-no-entries"))
                            h.repo().deleteEntry(h.repo().entriesBetween(dayOf(Clock::now()), addDays(dayOf(Clock::now()), 1)).first().id);
                        if (name == QLatin1String("invoiced-dialog")) {  // bills today's Acme call
                            const QDateTime day = dayOf(Clock::now());
                            h.repo().createInvoice(h.repo().clients().first(), QStringLiteral("INV-0001"), day, addDays(day, 14), day,
                                                   addDays(day, 1), {InvoiceLine{QStringLiteral("Website"), 45, 8000}}, 0,
                                                   QString(), QString(), {d.web});
                        }
                    }
                    QQuickWindow *window = h.showApp(width);
                    QVERIFY(window);
                    if (name.startsWith(QLatin1String("week")))
                        showWeek(h, window);
                    if (name == QLatin1String("week-refused")) {  // Monday billed, "25" typed on Tuesday
                        billMonday(h, Data{h.repo().projects().first().id, 0});
                        h.state->notify();
                        QmlHarness::settle(window);
                        const qint64 web = h.repo().projects().first().id;
                        QString prefix = width >= 600 ? QStringLiteral("cell_") : QStringLiteral("compactCell_");
                        auto *cell = h.find<QQuickItem>(prefix + QString::number(web) + QStringLiteral("_1"));
                        QVERIFY(cell);
                        cell->forceActiveFocus(Qt::TabFocusReason);
                        QMetaObject::invokeMethod(cell, "selectAll");
                        type(window, "25");
                        QTest::keyClick(window, Qt::Key_Return);
                    }
                    if (name == QLatin1String("invoices-running"))
                        h.find<ShellModel>(QString())->select(ShellModel::Invoices);
                    if (name.contains(QLatin1String("dialog")) || name.endsWith(QLatin1String("picker"))) {
                        auto *today = h.find<TodayModel>(QString());
                        QObject *page = h.find(QStringLiteral("addTime"));
                        QVERIFY(today && page);
                        if (name == QLatin1String("edit-dialog") || name == QLatin1String("invoiced-dialog")) {
                            const QVariant entryId = today->entries()->rows().first().entryId;
                            QMetaObject::invokeMethod(h.find(QStringLiteral("todayScreen")), "openEntry", Q_ARG(QVariant, entryId));
                        } else {
                            QMetaObject::invokeMethod(page, "clicked");
                        }
                        QmlHarness::settle(window);
                        if (name == QLatin1String("entry-dialog-error")) {
                            QObject *dialog = h.find(QStringLiteral("entryDialog"));
                            QMetaObject::invokeMethod(h.find(QStringLiteral("entrySave"), dialog), "clicked");
                        }
                        if (name == QLatin1String("date-picker"))
                            QMetaObject::invokeMethod(h.find(QStringLiteral("entryDate")), "clicked");
                        if (name == QLatin1String("time-picker"))
                            QMetaObject::invokeMethod(h.find(QStringLiteral("entryTime")), "clicked");
                    }
                    QTest::qWait(300);  // let popups finish opening; not an assertion
                    QmlHarness::settle(window);
                    const QString file = QStringLiteral("%1/%2-%3-%4.png").arg(out, name, dark ? "dark" : "light").arg(width);
                    QVERIFY(h.saveShot(window, file));
                }
            }
        }
    }
};

QTEST_MAIN(TestTrackViews)
#include "test_track_views.moc"
