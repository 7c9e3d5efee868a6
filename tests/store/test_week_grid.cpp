/*
 * Checks how the store sets, undoes and totals the minutes of one project on one day, the cell of
 * a week grid. Cells are written as short text such as "08:00=60,14:00=30": seed() turns that text
 * into rows, the code under test changes them, and describe() turns the rows back into text for
 * comparison. init() and cleanup() run around every test function and every data row, so each
 * starts from a new database with the same two projects, one invoice and a fixed clock. The order
 * matters: the clock must be set before a running entry is measured, and a snapshot from setCell()
 * must be taken before restoreCell() can use it.
 */
#include "common/store_helpers.h"
#include "core/clock.h"
#include "core/units.h"
#include "store/repo.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// The day every cell test works on (a Wednesday), and "now" on it.
const QDate kDay(2024, 5, 8);

// Writes the notation that seed() reads, so expected and actual cells compare as text: 120 minutes
// from 09:00 on an invoice give "09:00=120b". The running case returns before minutes is
// dereferenced. The task and the id are left out, so tests that care about them compare them
// separately.
QString describe(const Entry &e)
{
    QString s = e.start.time().toString("HH:mm") + '=';
    if (e.running())
        return s + 'r';
    s += QString::number(*e.minutes);
    if (e.invoiceId)
        s += 'b';
    return s;
}

QStringList describe(const QList<Entry> &cell)
{
    QStringList out;
    for (const Entry &e : cell)
        out.append(describe(e));
    return out;
}

// Ids tell a row that was kept or put back from a new row with the same time and length, which
// describe() cannot do.
QList<qint64> ids(const QList<Entry> &list)
{
    QList<qint64> out;
    for (const Entry &e : list)
        out.append(e.id);
    return out;
}

} // namespace

// The repo is shared by all test functions of the object, but init() replaces it before each
// function and each data row, so no test may rely on rows left by an earlier one.
class TestWeekGrid : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Repo> m_repo;
    // These two ids must match the projects that init() inserts with fixed ids, and the default
    // argument of cell() repeats the first.
    const qint64 m_project = 1;
    const qint64 m_other = 2;

    // Both bounds are starts of calendar days. The order of the returned list matters, because the
    // text comparisons expect entries by start time: an entry added last at 09:00 must come
    // between those of 08:00 and 14:00.
    QList<Entry> cell(qint64 project = 1)
    {
        return m_repo->entriesBetween(kDay.startOfDay(), kDay.addDays(1).startOfDay(), project);
    }

    // Seeds the cell from "HH:MM=minutes" items; a trailing b bills the entry, "HH:MM=r" runs it.
    void seed(const QString &cells)
    {
        // Skipping empty parts makes an empty text seed nothing. Without it the split would give
        // one empty item, and reading parts[1] would be out of range.
        for (const QString &item : cells.split(',', Qt::SkipEmptyParts)) {
            const QStringList parts = item.split('=');
            const QDateTime start(kDay, QTime::fromString(parts[0], "HH:mm"));
            if (parts[1] == "r") {
                // A running entry is a row without minutes, so it is inserted directly instead of
                // through addEntry(), which takes a length.
                Stmt ins(m_repo->db(), "INSERT INTO entries (project_id, start_ms) VALUES (?1, ?2)");
                ins.bind(1, m_project).bind(2, start).exec();
                continue;
            }
            const bool billed = parts[1].endsWith('b');
            // The trailing b has to go before the conversion, because toInt() on "120b" fails and
            // gives 0.
            const qint64 id = m_repo->addEntry(m_project, "t " + parts[0], start, QString(parts[1]).remove(QLatin1Char('b')).toInt());
            if (billed) {
                // Billed means that invoice_id is set. It points to the invoice with id 1 from
                // init().
                Stmt mark(m_repo->db(), "UPDATE entries SET invoice_id = 1 WHERE id = ?1");
                mark.bind(1, id).exec();
            }
        }
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // The temporary folder lives as long as the test object, so the database of the previous
        // row would still be in it, and the fixed ids inserted below would collide with its rows.
        // On the first run there is no file and remove() just returns false.
        QFile::remove(Repo::databasePath(m_dir.path()));
        m_repo = Repo::open(m_dir.path());
        execScript(m_repo->db(),
                   "INSERT INTO clients (id, name, currency) VALUES (1, 'Acme', 'GBP');"
                   "INSERT INTO projects (id, client_id, name) VALUES (1, 1, 'Site'), (2, 1, 'App');"
                   "INSERT INTO invoices (id, number, client_id, issued_ms, due_ms, currency, tax_bp, "
                   "subtotal, tax, total) VALUES (1, '1', 1, 0, 0, 'GBP', 0, 0, 0, 0)");
        // With now at 10:00, a running entry started at 09:40 counts as 20 minutes, the figure the
        // running rows of setCell_data() rely on.
        Clock::set(QDateTime(kDay, QTime(10, 0)));
    }

    void cleanup()
    {
        // The repo lets go of the database before the next init() deletes the file, which matters
        // on systems that refuse to delete an open file.
        m_repo.reset();
        Clock::set(std::nullopt);
    }

    // The target is the wanted total of the day, including billed and running time. Those two are
    // locked: they are not shortened, and a target below their sum is refused with that sum in the
    // exception.
    void setCell_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("after");  // the cell afterwards; "locked N" for CellLocked(N)

        QTest::newRow("empty cell grows by one 09:00 entry") << "" << 90 << "09:00=90";
        // The cut is 90 - 45 = 45 minutes, taken from the latest entry first: 14:00 loses its 30
        // and disappears, then 08:00 gives the other 15.
        QTest::newRow("60+30 to 45") << "08:00=60,14:00=30" << 45 << "08:00=45";
        QTest::newRow("60+30 to 70 shortens the latest") << "08:00=60,14:00=30" << 70 << "08:00=60,14:00=10";
        // Growth does not lengthen an existing entry: the missing 100 - 90 = 10 minutes become a
        // new entry at 09:00, even between two others.
        QTest::newRow("60+30 to 100") << "08:00=60,14:00=30" << 100 << "08:00=60,09:00=10,14:00=30";
        QTest::newRow("60+30 to 0") << "08:00=60,14:00=30" << 0 << "";
        QTest::newRow("60+30 unchanged") << "08:00=60,14:00=30" << 90 << "08:00=60,14:00=30";
        QTest::newRow("zero-minute entry dropped on shrink") << "08:00=30,14:00=0" << 20 << "08:00=20";
        QTest::newRow("billed 120 + 30 to 100") << "09:00=120b,14:00=30" << 100 << "locked 120";
        QTest::newRow("billed 120 + 30 to 150") << "09:00=120b,14:00=30" << 150 << "09:00=120b,14:00=30";
        // Of 130 minutes 120 are locked, which leaves 10 for the 14:00 entry.
        QTest::newRow("billed 120 + 30 to 130") << "09:00=120b,14:00=30" << 130 << "09:00=120b,14:00=10";
        QTest::newRow("running 20 to 10") << "09:40=r" << 10 << "locked 20";
        // The running entry counts 20 of the 50, so the other 30 are added beside it and it goes
        // on running.
        QTest::newRow("running 20 to 50") << "09:40=r" << 50 << "09:00=30,09:40=r";
        QTest::newRow("negative target, nothing locked") << "08:00=60" << -5 << "locked 0";
    }

    void setCell()
    {
        QFETCH(QString, before);
        QFETCH(int, target);
        QFETCH(QString, after);
        seed(before);
        const QList<Entry> original = cell();

        // An odd time in the afternoon shows that just the date of the argument picks the cell.
        const QDateTime anyTimeOnDay(kDay, QTime(15, 27));
        if (after.startsWith("locked")) {
            try {
                // Without an exception QFAIL ends the test here. With one, mid(7) skips "locked "
                // and leaves the number, 120 for "locked 120".
                m_repo->setCell(m_project, anyTimeOnDay, target);
                QFAIL("expected CellLocked");
            } catch (const CellLocked &e) {
                QCOMPARE(e.minutes(), after.mid(7).toInt());
            }
            // A refused target must leave the rows alone, so both their content and their ids are
            // compared.
            QCOMPARE(describe(cell()), describe(original));
            QCOMPARE(ids(cell()), ids(original));
            return;
        }

        const QList<Entry> snapshot = m_repo->setCell(m_project, anyTimeOnDay, target);
        QCOMPARE(describe(cell()).join(','), after);
        // An entry made by growth has no task. It is recognised by its 09:00 start, which works
        // just when the seed had no 09:00 entry, since seeded entries carry a task such as "t
        // 08:00".
        for (const Entry &e : cell())
            if (!e.running() && !e.invoiceId && e.start.time() == QTime(9, 0) && !before.contains("09:00"))
                QCOMPARE(e.task, QString());

        // The snapshot is the editable entries as they were, complete records.
        QList<Entry> editable;
        for (const Entry &e : original)
            if (!e.running() && !e.invoiceId)
                editable.append(e);
        QCOMPARE(ids(snapshot), ids(editable));
        QCOMPARE(describe(snapshot), describe(editable));

        // Undo puts the cell back exactly, under the old ids.
        m_repo->restoreCell(m_project, anyTimeOnDay, snapshot);
        const QList<Entry> restored = cell();
        QCOMPARE(describe(restored), describe(original));
        QCOMPARE(ids(restored), ids(original));
        // describe() leaves the task out, so it is checked here. The lists have equal length by
        // now, as a failed QCOMPARE above would have returned, so original[i] is in range.
        for (int i = 0; i < restored.size(); ++i)
            QCOMPARE(restored[i].task, original[i].task);
    }

    void undoRemovesEntriesAddedSince()
    {
        seed("08:00=60");
        // Two neighbours that the undo must not touch: the same day in another project, and the
        // same project at the very start of the next day.
        const qint64 otherProject = m_repo->addEntry(m_other, "x", QDateTime(kDay, QTime(8, 0)), 15);
        const qint64 nextDay = m_repo->addEntry(m_project, "x", kDay.addDays(1).startOfDay(), 15);
        const QList<Entry> original = cell();

        // Going from 60 to 120 adds an entry, and the line after adds another by hand. Neither is
        // in the snapshot, so the undo has to remove both.
        const QList<Entry> snapshot = m_repo->setCell(m_project, QDateTime(kDay, QTime(12, 0)), 120);
        m_repo->addEntry(m_project, "later", QDateTime(kDay, QTime(18, 0)), 45);
        m_repo->restoreCell(m_project, QDateTime(kDay, QTime(12, 0)), snapshot);

        QCOMPARE(ids(cell()), ids(original));
        QCOMPARE(ids(cell(m_other)), QList<qint64>{otherProject});
        QCOMPARE(m_repo->entriesBetween(kDay.addDays(1).startOfDay(), kDay.addDays(2).startOfDay()).size(), 1);
        QCOMPARE(m_repo->entriesBetween(kDay.addDays(1).startOfDay(), kDay.addDays(2).startOfDay())[0].id,
                 nextDay);
    }

    // A snapshot id taken by a newer entry meanwhile: the undo fails and the cell stays as it was.
    void failedUndoChangesNothing()
    {
        seed("08:00=60,14:00=30");
        const QList<Entry> snapshot = m_repo->setCell(m_project, QDateTime(kDay, QTime(12, 0)), 45);
        // Shrinking 90 to 45 deletes the 14:00 entry, the last of the snapshot, and so frees its
        // id. The insert below takes that id for project 2, outside the cell under test.
        const qint64 taken = snapshot.last().id;
        Stmt ins(m_repo->db(), "INSERT INTO entries (id, project_id, start_ms, minutes) VALUES (?1, 2, ?2, 5)");
        ins.bind(1, taken).bind(2, QDateTime(kDay, QTime(7, 0))).exec();
        // Read after the shrink, so the state to keep is the shortened cell and not the seeded
        // one. Anything the undo changed before the id clash must be taken back.
        const QStringList before = describe(cell());

        QVERIFY_THROWS_EXCEPTION(SqliteError, m_repo->restoreCell(m_project, QDateTime(kDay, QTime(12, 0)), snapshot));
        QCOMPARE(describe(cell()), before);
    }

    void weekGridCountsRunningEntry()
    {
        const QDateTime monday = at(2024, 5, 6, 0, 0);
        Stmt ins(m_repo->db(), "INSERT INTO entries (project_id, start_ms) VALUES (1, ?1)");
        ins.bind(1, at(2024, 5, 6, 23, 0)).exec();
        m_repo->addEntry(m_project, "", at(2024, 5, 6, 9, 0), 30);
        m_repo->addEntry(m_other, "", at(2024, 5, 7, 9, 0), 45);
        m_repo->addEntry(m_other, "", at(2024, 5, 13, 0, 0), 999);  // next week
        Clock::set(at(2024, 5, 7, 1, 30));

        const WeekGrid grid = m_repo->weekGrid(monday);
        QCOMPARE(grid.keys(), (QList<qint64>{m_project, m_other}));
        // The running entry began on Monday at 23:00 and it is now Tuesday 01:30, so 150 minutes
        // count, all on the day it started. The extra parentheses keep the commas in the braces
        // from splitting the macro's arguments.
        QCOMPARE(grid[m_project], (QList<int>{30 + 150, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(grid[m_other], (QList<int>{0, 45, 0, 0, 0, 0, 0}));
    }

    // Weeks in which the clocks change still have seven columns, each entry in its own day.
    void weekAcrossClockChange_data()
    {
        QTest::addColumn<QDate>("monday");
        // Where the European Union's rules apply, the clocks change on the Sundays that end these
        // two weeks, 31 March and 27 October 2024.
        QTest::newRow("spring forward") << QDate(2024, 3, 25);
        QTest::newRow("fall back") << QDate(2024, 10, 21);
    }

    void weekAcrossClockChange()
    {
        QFETCH(QDate, monday);
        const QDateTime ws = weekStart(QDateTime(monday.addDays(3), QTime(12, 0)));
        QCOMPARE(ws, monday.startOfDay());

        QList<int> expected;
        for (int i = 0; i < 7; ++i) {
            const QDate d = monday.addDays(i);
            m_repo->addEntry(m_project, "", d.startOfDay(), 1);
            // The lengths differ per day, from 11 minutes on Monday to 71 on Sunday, so an entry
            // counted on a wrong day changes two columns visibly. Midnight and 23:59 are the edges
            // of the day.
            m_repo->addEntry(m_project, "", QDateTime(d, QTime(23, 59)), 10 * (i + 1));
            expected.append(1 + 10 * (i + 1));
        }
        // Around the change itself, on the Sunday.
        m_repo->addEntry(m_other, "", QDateTime(monday.addDays(6), QTime(0, 30)), 100);
        m_repo->addEntry(m_other, "", QDateTime(monday.addDays(6), QTime(2, 30)), 200);
        // Just outside the week.
        m_repo->addEntry(m_project, "", QDateTime(monday.addDays(-1), QTime(23, 59)), 1000);
        // A thousand minutes on either side of the week would stand out in whichever column they
        // leaked into.
        m_repo->addEntry(m_project, "", monday.addDays(7).startOfDay(), 1000);

        Clock::set(QDateTime(monday.addDays(8), QTime(12, 0)));
        WeekGrid grid = m_repo->weekGrid(ws);
        QCOMPARE(grid[m_project], expected);
        QCOMPARE(grid[m_other], (QList<int>{0, 0, 0, 0, 0, 0, 300}));

        // A typed cell on the Sunday lands on the Sunday.
        m_repo->setCell(m_other, QDateTime(monday.addDays(6), QTime(18, 0)), 360);
        grid = m_repo->weekGrid(ws);
        QCOMPARE(grid[m_other], (QList<int>{0, 0, 0, 0, 0, 0, 360}));
    }
};

// The guiless main needs no display, since the tests touch just the store. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestWeekGrid)
#include "test_week_grid.moc"
