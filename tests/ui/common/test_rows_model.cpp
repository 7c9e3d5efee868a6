// The typed row lists: a fresh reading changes only the rows that differ, so QML keeps the
// delegates of rows that stay.

#include "ui/common/options_model.h"
#include "ui/track/recent_tasks.h"
#include "ui/track/week_days.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Rows written as "key:text", the key being the project id (the task stays empty).
QList<RecentTasksModel::Row> rowsOf(const QString &layout)
{
    QList<RecentTasksModel::Row> rows;
    // Skipping empty parts turns an empty layout into no rows at all. Without it, splitting ""
    // gives one empty part, which would become a row with project id 0.
    for (const QString &part : layout.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList kv = part.split(QLatin1Char(':'));
        RecentTasksModel::Row row;
        // A part without a colon gives an empty title, as value() tolerates a missing index. The
        // key can use at(0) because a split always yields at least one element.
        row.title = kv.value(1);
        row.projectId = kv.at(0).toLongLong();
        rows.append(row);
    }
    return rows;
}

// The inverse of rowsOf for layouts with single spaces between parts, so a model's rows can be
// compared with the text they came from. Titles must hold neither space nor colon.
QString layoutOf(const QList<RecentTasksModel::Row> &rows)
{
    QStringList parts;
    for (const auto &r : rows)
        parts.append(QString::number(r.projectId) + QLatin1Char(':') + r.title);
    return parts.join(QLatin1Char(' '));
}

}  // namespace

class TestRowsModel : public QObject
{
    Q_OBJECT

private slots:
    void syncByKey_data()
    {
        // The column types must match the QFETCH types in syncByKey, and each row streams its
        // values in this order.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("changed");   // dataChanged signals
        QTest::addColumn<int>("inserted");  // rows inserted
        QTest::addColumn<int>("removed");   // rows removed
        QTest::addColumn<bool>("reset");
        QTest::newRow("the same rows: nothing") << "1:a 2:b" << "1:a 2:b" << 0 << 0 << 0 << false;
        QTest::newRow("one text changes") << "1:a 2:b 3:c" << "1:a 2:B 3:c" << 1 << 0 << 0 << false;
        QTest::newRow("one added in the middle") << "1:a 3:c" << "1:a 2:b 3:c" << 0 << 1 << 0 << false;
        QTest::newRow("one added at the end") << "1:a" << "1:a 2:b" << 0 << 1 << 0 << false;
        QTest::newRow("one taken away") << "1:a 2:b 3:c" << "1:a 3:c" << 0 << 0 << 1 << false;
        // A move is expected as a removal plus an insertion: 3:c is inserted at the top and its
        // old row removed, while rows 1 and 2 stay untouched. The size stays 3, so no countChanged
        // is due.
        QTest::newRow("the last moves to the top") << "1:a 2:b 3:c" << "3:c 1:a 2:b" << 0 << 1 << 1 << false;
        QTest::newRow("all new") << "1:a 2:b" << "3:c" << 0 << 1 << 2 << false;
        QTest::newRow("from empty") << "" << "1:a 2:b" << 0 << 2 << 0 << false;
        QTest::newRow("to empty") << "1:a 2:b" << "" << 0 << 0 << 2 << false;
        // With key 1 twice, a key no longer names one row, so a single reset is expected in place
        // of row signals.
        QTest::newRow("two rows with one key start afresh") << "1:a 2:b" << "1:a 1:b" << 0 << 0 << 0 << true;
    }
    void syncByKey()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, changed);
        QFETCH(int, inserted);
        QFETCH(int, removed);
        QFETCH(bool, reset);
        RecentTasksModel model;
        // Filled before the tester and the spies are attached, so the counts below cover the
        // second update alone.
        model.update(rowsOf(before));
        // In QtTest mode, an inconsistency the tester finds while the model changes fails the
        // running test.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removes(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy counts(&model, &RowsModel::countChanged);
        model.update(rowsOf(after));
        QCOMPARE(layoutOf(model.rows()), after);
        QCOMPARE(changes.count(), changed);
        // This counts signals, not the rows in their ranges: "from empty" needs two rowsInserted
        // signals, one for each row.
        QCOMPARE(inserts.count(), inserted);
        QCOMPARE(removes.count(), removed);
        QCOMPARE(resets.count(), reset ? 1 : 0);
        // The count is announced at most once per update, however many rows come and go: "all new"
        // goes from 2 rows to 1 with three row signals but one countChanged.
        QCOMPARE(counts.count(), rowsOf(before).size() != rowsOf(after).size() ? 1 : 0);
        QCOMPARE(model.count(), rowsOf(after).size());
    }

    // Days are matched by their place: a new week changes the rows, never resets them.
    void syncByPlace()
    {
        WeekDaysModel model;
        QList<WeekDaysModel::Row> days(7);
        for (int i = 0; i < 7; ++i)
            days[i].header = QStringLiteral("DAY %1").arg(i + 11);
        model.update(days);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        // Only the minutes of the fourth day differ, so one dataChanged is expected, and it must
        // point at row 3.
        days[3].minutes = 90;
        model.update(days);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().at(0).value<QModelIndex>().row(), 3);
        // The role is looked up by its name, the way QML reaches it, so the test doesn't depend on
        // role numbers.
        const QHash<int, QByteArray> roles = model.roleNames();
        QCOMPARE(model.index(3).data(roles.key("minutes")).toInt(), 90);

        // A shorter list drops the last two places and the full list brings them back. The resets
        // spy has watched since the first fill, so its zero covers both steps.
        model.update(days.mid(0, 5));
        QCOMPARE(model.count(), 5);
        model.update(days);
        QCOMPARE(model.count(), 7);
        QCOMPARE(model.rows(), days);
        QCOMPARE(resets.count(), 0);
    }

    // A drop-down's options: an option that stays keeps its row, a picked id is found by its
    // place (QML hands the place to the combo box), and the id reaches QML as a 64-bit integer.
    void options()
    {
        // The shift binds tighter than the OR, giving 9007199254740993; a double would round it to
        // 9007199254740992.
        const qint64 big = qint64(1) << 53 | 1;  // not exact as a double
        OptionsModel model;
        model.update({{1, QStringLiteral("Acme · Web")}, {2, QStringLiteral("Bolt · App")}});
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy removes(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        // Option 1 leaves, option 2 moves up from row 1 to row 0, and the new one lands in row 1.
        model.update({{2, QStringLiteral("Bolt · App")}, {big, QStringLiteral("Cora · Audit")}});
        QCOMPARE(model.ids(), (QList<qint64>{2, big}));
        QCOMPARE(removes.count(), 1);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(model.indexOf(big), 1);
        QCOMPARE(model.indexOf(1), -1);
        const QVariant id = model.index(1).data(model.roleNames().key("optionId"));
        // The type is checked before the value, since toLongLong() would also convert a string or
        // a double.
        QCOMPARE(id.typeId(), QMetaType::LongLong);
        QCOMPARE(id.toLongLong(), big);
    }
};

QTEST_MAIN(TestRowsModel)
#include "test_rows_model.moc"
