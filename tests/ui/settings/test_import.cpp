/*
 * Exercises the CSV import at two levels: through ImportModel on a store in a fresh folder, and
 * through its screen with mouse clicks in a QML window. In both, a file is chosen and parsed into
 * a preview, startImport() works in the background, and the finished signal marks the end. The
 * tests then look at the toasts, the app state's changed signal and the rows in the store. Signal
 * spies count only what is emitted after they are made, so they are set up before the step they
 * watch. The clock is fixed for the whole run, which keeps dated file names predictable.
 */
#include "common/fresh_folders.h"
#include "common/store_helpers.h"
#include "ui/common/qml_harness.h"
#include "ui/settings/import_model.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <sqlite3.h>

namespace {

// HW_TEST_DATA is joined to the path at compile time, so it must be defined as a string literal.
// cleanPath() folds the ".." steps away.
QString fixture(const QString &name)
{
    return QDir::cleanPath(QStringLiteral(HW_TEST_DATA "/../../store/fixtures/") + name);
}

// Writes `text` to `name` in `folder` and returns its path.
QString writeFile(const QString &folder, const QString &name, const QByteArray &text)
{
    // Opening with WriteOnly empties an existing file, so a test may write the same name twice. A
    // short write counts as a failure, and qFatal() ends the run, because a half-written fixture
    // would make later checks meaningless. The file is flushed and closed when `f` goes out of
    // scope, before the caller can read it.
    const QString path = QDir(folder).filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A readable row under a header without Hours, so the missing column is the one thing wrong.
const QByteArray NoHours = "Date,Client,Project,Task\n2024-03-15,A,P,T\n";
const QByteArray AllSkipped = "Date,Client,Project,Hours\nsoon,A,P,1\n2024-03-15,,P,1\n2024-03-16,A,P,\n";
// No number here exceeds 12, so both readings are valid: 01/02 is 2 January or 1 February, 03/04
// is 4 March or 3 April.
const QByteArray Ambiguous = "Date,Client,Project,Hours\n01/02/2015,A,P,1\n03/04/2015,A,P,1\n";

// Sends a real mouse click to the middle of the item, with its position mapped to window
// coordinates. The item must be visible and enabled. A failed check marks the test as failed but
// returns only from this helper, so the caller carries on.
void click(QQuickWindow *window, QQuickItem *target)
{
    QVERIFY(target && target->isVisible() && target->isEnabled());
    QTest::mouseClick(window, Qt::LeftButton, {},
                      target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    QmlHarness::settle(window);
}

// Gives a null string when no toast has come, so a comparison fails with a readable message
// instead of reaching into an empty list.
QString lastToast(const QSignalSpy &spy)
{
    return spy.isEmpty() ? QString() : spy.last().at(0).toString();
}

} // namespace

// The model tests take a new store from m_folders; the screen test uses the harness's own state
// instead.
class TestImport : public QObject
{
    Q_OBJECT

    FreshFolders m_folders;

    // The store and the app state share one new folder, so CSV files written to dataFolder() and
    // the backup made by an import lie beside that test's database.
    std::unique_ptr<AppState> freshState()
    {
        const QString folder = m_folders.next();
        return std::make_unique<AppState>(Repo::open(folder), folder);
    }

    // Returns true when the import has ended exactly once, whether or not it succeeded; callers
    // check the result themselves. Right after the start the model must be busy and must refuse
    // another import.
    static bool importAndWait(ImportModel &model)
    {
        QSignalSpy finished(&model, &ImportModel::finished);
        model.startImport();
        if (!model.busy() || model.canImport())
            return false;
        // The signal may already have arrived, and waiting then would run into the timeout, so the
        // count is looked at first. It is checked again after the wait to rule out a second
        // signal.
        return finished.count() == 1 || (finished.wait(20000) && finished.count() == 1);
    }

private slots:
    // Runs once before the tests. The date also appears in the backup's name, which importTwice()
    // expects as 20240312.
    void initTestCase() { Clock::set(QDateTime(QDate(2024, 3, 12), QTime(10, 0))); }
    // Clears the fixed time that initTestCase() set.
    void cleanupTestCase() { Clock::set(std::nullopt); }

    // The preview reads like the file: distinct clients and projects, rows, whole hours, and the
    // button with the exact total.
    void previewOfAnExport()
    {
        auto state = freshState();
        ImportModel model(state.get());
        QCOMPARE(model.fileLabel(), QStringLiteral("No file chosen"));
        QCOMPARE(model.chooseLabel(), QStringLiteral("Choose CSV"));
        QVERIFY(!model.canImport());

        model.chooseFile(fixture("harvest_us_dates.csv"));
        QVERIFY(model.parsed());
        QCOMPARE(model.fileLabel(), QStringLiteral("harvest_us_dates.csv"));
        QCOMPARE(model.chooseLabel(), QStringLiteral("Choose another"));
        QCOMPARE(model.problem(), QString());
        QVERIFY(model.showPreview());
        // The hours figure shows whole hours, so 4 h 30 min appears as "4h", while the button's
        // label below keeps the minutes.
        QCOMPARE((QStringList{model.clientsFigure(), model.projectsFigure(), model.entriesFigure(), model.hoursFigure()}),
                 (QStringList{"1", "1", "4", "4h"}));
        QCOMPARE(model.importLabel(), QStringLiteral("Import 4 entries (4h 30m)"));
        QVERIFY(model.canImport());
        QCOMPARE(model.skippedLines(), QStringList());
        QCOMPARE(model.dateLine(), QString());  // 12/13/2015 settles the reading
    }

    // Each row gives the file's text, the problem expected for the whole file, the lines about
    // skipped rows and the number of entries left. A problem rejects the file; a skipped row costs
    // only itself.
    void problemsAndSkips_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QStringList>("skipped");
        QTest::addColumn<QString>("entries");
        QTest::newRow("no hours column")
            << NoHours
            << QStringLiteral("This doesn\u2019t look like a Harvest \"Detailed time\" export. Missing columns: hours.")
            << QStringList() << "1";
        // Without a header line all four required columns are missing, and the message names each
        // of them.
        QTest::newRow("empty file")
            << QByteArray()
            << QStringLiteral("This doesn\u2019t look like a Harvest \"Detailed time\" export. Missing columns: date, "
                              "client, project, hours.")
            << QStringList() << "0";
        QTest::newRow("every row skipped, each for its reason")
            << AllSkipped << QString()
            << QStringList{QStringLiteral("1 row has a date we can\u2019t read and will be skipped (line 2)."),
                           QStringLiteral("1 row has no hours and will be skipped (line 4)."),
                           QStringLiteral("1 row has no client and will be skipped (line 3).")}
            << "0";
        QTest::newRow("mixed date forms")
            << QByteArray("Date,Client,Project,Hours\n2015-12-01,A,P,1\n12/02/2015,A,P,1\n")
            << QStringLiteral("This file writes its dates in more than one way (2015-12-01 and 12/02/2015), so we "
                              "can\u2019t tell which day each date is. Nothing can be imported from it.")
            << QStringList() << "0";
        // 13 cannot be a month, so the first row can only be day first and the second only month
        // first. No single reading fits both.
        QTest::newRow("contradicting dates")
            << QByteArray("Date,Client,Project,Hours\n13/01/2015,A,P,1\n01/13/2015,A,P,1\n")
            << QStringLiteral("This file\u2019s dates contradict each other: 13/01/2015 has the day first, "
                              "01/13/2015 the month first. Nothing can be imported from it.")
            << QStringList() << "0";
        QByteArray many = "Date,Client,Project,Hours\n2024-03-15,A,P,1\n";
        for (int i = 0; i < 7; ++i)
            many += "2024-03-15,A,P,lots\n";
        QTest::newRow("more skipped rows than lines shown")
            << many << QString()
            << QStringList{QStringLiteral("7 rows have hours we can\u2019t read and will be skipped "
                                          "(line 3, 4, 5, 6, 7, \u2026).")}
            << "1";
    }
    void problemsAndSkips()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, problem);
        QFETCH(QStringList, skipped);
        QFETCH(QString, entries);
        auto state = freshState();
        ImportModel model(state.get());
        model.chooseFile(writeFile(state->dataFolder(), "export.csv", text));
        QVERIFY(model.parsed());
        QCOMPARE(model.problem(), problem);
        // The problem and the preview exclude each other: one is shown exactly when the other is
        // not.
        QCOMPARE(model.showPreview(), problem.isEmpty());
        QCOMPARE(model.skippedLines(), skipped);
        // With a problem there is no preview to carry the figure, so it is compared only for files
        // that can be read.
        if (problem.isEmpty())
            QCOMPARE(model.entriesFigure(), entries);
        // A file without a problem can still have nothing to import, as when each of its rows is
        // skipped; the button then stays off.
        QCOMPARE(model.canImport(), problem.isEmpty() && entries != "0");
    }

    // When every date reads either way the user sees the span under the current reading and can
    // turn it round.
    void ambiguousDatesCanBeSwitched()
    {
        auto state = freshState();
        ImportModel model(state.get());
        model.chooseFile(writeFile(state->dataFolder(), "ambiguous.csv", Ambiguous));
        QCOMPARE(model.dateLine(), QStringLiteral("Dates read month first, from 2 Jan 2015 to 4 Mar 2015."));
        QCOMPARE(model.dateSwitchLabel(), QStringLiteral("Read day first"));
        // Turns the reading round on the file already chosen; it does not have to be picked again.
        model.switchDateOrder();
        QCOMPARE(model.dateLine(), QStringLiteral("Dates read day first, from 1 Feb 2015 to 3 Apr 2015."));
        QCOMPARE(model.dateSwitchLabel(), QStringLiteral("Read month first"));
        QVERIFY(importAndWait(model));
        // The rows give no time of day, and the entry is expected at 09:00. The range covers the
        // whole of 2015, as a QDateTime with a valid date and a null time starts at midnight.
        QCOMPARE(state->repo().entriesBetween(QDateTime(QDate(2015, 1, 1), QTime()), QDateTime(QDate(2016, 1, 1), QTime()))
                     .constFirst()
                     .start,
                 QDateTime(QDate(2015, 2, 1), QTime(9, 0)));
        // The same file again, read the other way round: its rows are here with other dates, and
        // the preview says so rather than promising new ones.
        model.chooseFile(writeFile(state->dataFolder(), "ambiguous.csv", Ambiguous));
        // Choosing the file again goes back to month first, while the store holds the day-first
        // dates. The line therefore has a second sentence about the other reading, and section()
        // cuts it off at the first full stop for this check.
        QCOMPARE(model.alreadyLine().section(u'.', 0, 0), QStringLiteral("2 of 2 rows are already here and will be skipped"));
        QVERIFY2(model.alreadyLine().contains(QStringLiteral("2 of them were imported with dates read the other way round")),
                 qPrintable(model.alreadyLine()));
        // Back in the reading that was imported, the dates agree with the store and the second
        // sentence disappears.
        model.switchDateOrder();
        QCOMPARE(model.alreadyLine(), QStringLiteral("2 of 2 rows are already here and will be skipped."));
    }

    // Import runs on its own connection and thread; the screen hears the counts, every screen
    // re-reads, and a second import of the same file adds nothing.
    void importTwice()
    {
        auto state = freshState();
        ImportModel model(state.get());
        // A toast with a button and a plain one arrive through different signals, so each has its
        // own spy.
        QSignalSpy toasts(state.get(), &AppState::toastRequested);
        QSignalSpy actionToasts(state.get(), &AppState::actionToastRequested);
        QSignalSpy notified(state.get(), &AppState::changed);
        // The first round finds an empty store, the second finds all four rows in it. A finished
        // import clears the chosen file, which is why each round chooses it again.
        for (int round = 0; round < 2; ++round) {
            model.chooseFile(fixture("harvest_us_dates.csv"));
            QCOMPARE(model.alreadyLine(), round == 0 ? QString() : QStringLiteral("4 of 4 rows are already here and will be skipped."));
            QVERIFY(importAndWait(model));
            QVERIFY(!model.parsed());
            QVERIFY(!model.busy());
            QCOMPARE(model.fileLabel(), QStringLiteral("No file chosen"));
        }
        // The first import's toast offers "Show", which asks for the week of the newest row; the
        // second imported nothing and offers nothing.
        QCOMPARE(actionToasts.count(), 1);
        QCOMPARE(actionToasts.at(0).at(0).toString(), QStringLiteral("Imported 4 entries, 1 new clients, 2 new projects."));
        QCOMPARE(actionToasts.at(0).at(1).toString(), QStringLiteral("Show"));
        QCOMPARE(toasts.count(), 1);
        QSignalSpy weeks(state.get(), &AppState::weekRequested);
        state->runToastAction();  // the plain toast since cleared the action: nothing happens
        QCOMPARE(weeks.count(), 0);
        QCOMPARE(toasts.at(0).at(0).toString(),
                 QStringLiteral("Imported 0 entries, 0 new clients, 0 new projects (4 already here, skipped)."));
        // One change is announced per import, also for the second, which added no entries.
        QCOMPARE(notified.count(), 2);
        QCOMPARE(state->repo().clients().size(), 1);
        QCOMPARE(scalar(state->repo(), "SELECT COUNT(*) FROM entries"), 4);
        // The backup's name carries the fixed date of the test clock, 12 March 2024.
        QVERIFY(QFile::exists(QDir(state->dataFolder()).filePath("backups/hourwell-20240312-pre-import.db")));
    }

    // "Show" after an import asks for the week of the newest imported row.
    void showAfterImport()
    {
        auto state = freshState();
        ImportModel model(state.get());
        // The newest row stands in the middle, so taking the first or the last row of the file
        // would give the wrong week.
        model.chooseFile(writeFile(state->dataFolder(), "old.csv",
                                   "Date,Client,Project,Hours\n2015-03-04,A,P,1\n2015-12-03,A,P,2\n2015-06-01,A,P,1\n"));
        QVERIFY(importAndWait(model));
        QSignalSpy weeks(state.get(), &AppState::weekRequested);
        state->runToastAction();
        QCOMPARE(weeks.count(), 1);
        // The signal carries a year, month and day, here the date of the newest row itself.
        QCOMPARE(weeks.at(0), (QVariantList{2015, 12, 3}));
    }

    // An import goes on when its screen is closed: it commits, and every screen still hears of
    // it through the app state; no toast speaks for the screen that is gone.
    void importOutlivesItsScreen()
    {
        auto state = freshState();
        QSignalSpy toasts(state.get(), &AppState::toastRequested);
        QSignalSpy actionToasts(state.get(), &AppState::actionToastRequested);
        QSignalSpy notified(state.get(), &AppState::changed);
        // Held by pointer so that the model can be destroyed while its import is still running.
        auto model = std::make_unique<ImportModel>(state.get());
        model->chooseFile(fixture("harvest_us_dates.csv"));
        model->startImport();
        // Shows that the import has not ended yet; otherwise destroying the model would prove
        // nothing.
        QVERIFY(model->busy());
        model.reset();
        // The model's own finished signal went with the model, so the end is recognised by the app
        // state's changed signal. The macro runs the event loop while it waits.
        QTRY_COMPARE_WITH_TIMEOUT(notified.count(), 1, 20000);
        QCOMPARE(scalar(state->repo(), "SELECT COUNT(*) FROM entries"), 4);
        QCOMPARE(toasts.count() + actionToasts.count(), 0);
    }

    // A failing import leaves the store as it was, the preview in place, and says so.
    void failureRollsBackWhole()
    {
        auto state = freshState();
        // The trigger refuses the fixture's half-hour row from inside SQLite. It is stored in the
        // database and not made TEMP, so the import's separate connection meets it too.
        execScript(state->repo().db(), "CREATE TRIGGER refuse BEFORE INSERT ON entries WHEN NEW.minutes = 30 "
                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        ImportModel model(state.get());
        QSignalSpy toasts(state.get(), &AppState::toastRequested);
        model.chooseFile(fixture("harvest_us_dates.csv"));
        QSignalSpy finished(&model, &ImportModel::finished);
        // Announced before the start because the warning comes during the import. QTest also fails
        // the test if the expected message does not appear.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("import failed: "));
        model.startImport();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QVERIFY(!model.busy());
        // Unlike after a success, the file stays chosen, so the user can try again without picking
        // it anew.
        QVERIFY(model.parsed());
        QVERIFY(lastToast(toasts).startsWith(QStringLiteral("Nothing was imported. ")));
        QCOMPARE(scalar(state->repo(), "SELECT COUNT(*) FROM entries"), 0);
        // Clients are checked as well as entries, since an import also creates the clients its
        // rows name; a partial rollback would leave them behind.
        QCOMPARE(scalar(state->repo(), "SELECT COUNT(*) FROM clients"), 0);
    }

    // Quitting during an import stops the worker and waits for it, the transaction rolled back.
    void quitStopsTheImport()
    {
        auto state = freshState();
        QByteArray text = "Date,Client,Project,Hours\n";
        // i % 28 keeps the day between 1 and 28: row 0 is 1 March, row 27 is 28 March, row 28 is 1
        // March again.
        for (int i = 0; i < 60000; ++i)  // enough rows to be still importing when the program quits
            text += QDate(2024, 3, 1 + i % 28).toString(Qt::ISODate).toLatin1() + ",Acme,Site,1\n";
        ImportModel model(state.get());
        model.chooseFile(writeFile(state->dataFolder(), "big.csv", text));
        // Each day recurs more than 2,000 times with the same client, project and hours, and still
        // all 60000 rows count: equal rows within one file are not merged.
        QCOMPARE(model.entriesFigure(), QStringLiteral("60000"));
        QSignalSpy finished(&model, &ImportModel::finished);
        model.startImport();
        QVERIFY(model.busy());
        // A quit() called before exec() would have no effect. The zero timer posts it, so it fires
        // once the event loop is running.
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        QCoreApplication::exec();

        // The worker is gone: it has already said so, nothing holds the data file's write lock,
        // and nothing was written.
        QCoreApplication::processEvents();
        // The signal may have been queued for this thread when the loop ended, so it is counted
        // after pending events are processed.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        // With no busy timeout, a lock held by another connection makes the next statement fail at
        // once instead of being waited out.
        sqlite3_busy_timeout(state->repo().db(), 0);
        // BEGIN IMMEDIATE takes the write lock straight away, so it succeeds only if no other
        // connection holds it. ROLLBACK gives it back before the counts are read.
        execScript(state->repo().db(), "BEGIN IMMEDIATE; ROLLBACK");
        QCOMPARE(scalar(state->repo(), "SELECT COUNT(*) FROM entries"), 0);
        QCOMPARE(scalar(state->repo(), "SELECT COUNT(*) FROM clients"), 0);
    }

    void unreadableFileAndCancel()
    {
        auto state = freshState();
        FakePlatform platform(state->dataFolder());
        ImportModel model(state.get());
        model.setPlatform(&platform);
        QSignalSpy toasts(state.get(), &AppState::toastRequested);
        // choose() goes through the platform's file dialog, whereas chooseFile() takes a path
        // directly. The one recorded call shows that the dialog was asked for, and a cancel leaves
        // no toast.
        model.choose();  // no answer scripted: cancelled
        QVERIFY(!model.parsed());
        QCOMPARE(toasts.count(), 0);
        QCOMPARE(platform.calls.size(), 1);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot read .*"));
        model.chooseFile(QDir(state->dataFolder()).filePath("gone.csv"));
        QVERIFY(!model.parsed());
        // Only the start is compared, as the reason after the colon is not fixed by this test.
        QVERIFY(lastToast(toasts).startsWith(QStringLiteral("Couldn\u2019t read gone.csv: ")));
    }

    // The screen in both themes and widths: choose, preview, import, toast; a file without the
    // hours column; a file whose rows are all skipped.
    void screen_data()
    {
        // Covers the four combinations of width and theme, because the layout depends on one and
        // the colours on the other.
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dark");
        QTest::newRow("wide light") << 1280 << false;
        QTest::newRow("narrow dark") << 420 << true;
        QTest::newRow("wide dark") << 1280 << true;
        QTest::newRow("narrow light") << 420 << false;
    }
    void screen()
    {
        QFETCH(int, width);
        QFETCH(bool, dark);
        QmlHarness h;
        h.platform.setDark(dark);
        QSignalSpy toasts(h.state.get(), &AppState::toastRequested);
        QSignalSpy actionToasts(h.state.get(), &AppState::actionToastRequested);  // an import that adds offers "Show"
        // The screen fills a bare window whose width comes from the data row, so the layout checks
        // below can compare against that same width.
        QQuickWindow *window = h.showInline(QStringLiteral("import QtQuick\nimport QtQuick.Window\nimport Hourwell\n"
                                                           "Window { width: %1; height: 900\n"
                                                           "  ImportScreen { anchors.fill: parent } }")
                                                .arg(width)
                                                .toUtf8());
        QVERIFY(window);
        auto *model = h.find<ImportModel>("importModel");
        QVERIFY(model);
        auto *preview = h.find<QQuickItem>("preview");
        auto *problem = h.find<QQuickItem>("problem");
        auto *choose = h.find<QQuickItem>("chooseButton");
        auto *importButton = h.find<QQuickItem>("importButton");
        QVERIFY(!preview->isVisible());
        QCOMPARE(h.find<QQuickItem>("fileName")->property("text").toString(), QStringLiteral("No file chosen"));

        // Cancelled dialog: nothing changes.
        click(window, choose);
        QVERIFY(!preview->isVisible());

        // The fake dialog takes its answer from this list, so each file is queued before the click
        // that opens the dialog.
        h.platform.openAnswers << fixture("harvest_us_dates.csv");
        click(window, choose);
        QVERIFY(preview->isVisible());
        QVERIFY(!problem->isVisible());
        QCOMPARE(choose->property("text").toString(), QStringLiteral("Choose another"));
        QCOMPARE(h.find<QQuickItem>("statHours")->width(), h.find<QQuickItem>("statClients")->width());
        // The hours figure's right edge, its scene x plus its width, must lie inside the window;
        // at 420 this catches a row of figures that runs off the side.
        QVERIFY(h.find<QQuickItem>("statHours")->mapToScene({0, 0}).x() + h.find<QQuickItem>("statHours")->width()
                <= width);
        QVERIFY(importButton->height() >= 52);
        QVERIFY(importButton->mapToScene({importButton->width(), 0}).x() <= width);
        shoot(h, window, "import-preview", width, dark);

        // The click's settling may already deliver the end of the import: count, do not wait.
        QSignalSpy finished(model, &ImportModel::finished);
        click(window, importButton);
        // The spy is kept for both imports, so the count reaches 1 here and 2 after the second.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
        QmlHarness::settle(window);
        QCOMPARE(lastToast(actionToasts), QStringLiteral("Imported 4 entries, 1 new clients, 2 new projects."));
        QVERIFY(!preview->isVisible());
        QCOMPARE(choose->property("text").toString(), QStringLiteral("Choose CSV"));

        // A second import of the same file.
        h.platform.openAnswers << fixture("harvest_us_dates.csv");
        click(window, choose);
        // click() insists on an enabled button, so this also shows that a file whose rows are all
        // in the store already can still be imported.
        click(window, importButton);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 20000);
        QCOMPARE(lastToast(toasts),
                 QStringLiteral("Imported 0 entries, 0 new clients, 0 new projects (4 already here, skipped)."));

        h.platform.openAnswers << writeFile(h.dir.path(), "hours-missing.csv", NoHours);
        click(window, choose);
        QVERIFY(problem->isVisible());
        QVERIFY(!preview->isVisible());
        // A file with a problem hides the button altogether, while one whose rows are all skipped
        // keeps its preview and merely disables the button.
        QVERIFY(!importButton->isVisible());
        shoot(h, window, "import-missing-columns", width, dark);

        h.platform.openAnswers << writeFile(h.dir.path(), "all-skipped.csv", AllSkipped);
        click(window, choose);
        QVERIFY(preview->isVisible());
        QVERIFY(!importButton->isEnabled());
        QCOMPARE(h.find<QQuickItem>("statEntries")->findChildren<QQuickItem *>().size() > 0, true);
        shoot(h, window, "import-all-skipped", width, dark);

        h.platform.openAnswers << writeFile(h.dir.path(), "ambiguous.csv", Ambiguous);
        click(window, choose);
        QVERIFY(h.find<QQuickItem>("dateReading")->isVisible());
        click(window, h.find<QQuickItem>("switchDates"));
        // The label names the reading one can switch to, so "month first" means that the dates are
        // now read day first.
        QCOMPARE(model->dateSwitchLabel(), QStringLiteral("Read month first"));
        shoot(h, window, "import-ambiguous-dates", width, dark);
    }

private:
    // With HW_IMPORT_SHOTS=<folder>, keeps a picture of the state for a person to look at.
    static void shoot(QmlHarness &h, QQuickWindow *window, const char *name, int width, bool dark)
    {
        const QString out = qEnvironmentVariable("HW_IMPORT_SHOTS");
        if (out.isEmpty())
            return;
        QDir().mkpath(out);
        // Width and theme are part of the name, so the four data rows do not overwrite each other:
        // import-preview-420-dark.png, for example.
        const QString file = QStringLiteral("%1/%2-%3-%4.png").arg(out, QLatin1String(name)).arg(width).arg(dark ? "dark" : "light");
        QVERIFY(h.saveShot(window, file));
    }
};

QTEST_MAIN(TestImport)
#include "test_import.moc"
