// Idle readings into idle stretches: the rule every system's idle source goes through.

#include "services/idle_watch.h"

#include <QtTest>

// Feeds IdleWatch hand-made readings and checks the events and idle state it gives back. A table
// of reading sequences covers where a stretch begins and ends, and a direct test covers the
// threshold being off. Each test builds its own watch, because one reading is judged against those
// before it.
class TestIdleWatch : public QObject
{
    Q_OBJECT

private slots:
    void readings_data()
    {
        QTest::addColumn<QList<qint64>>("readings");  // seconds since the last input, one per poll
        QTest::addColumn<QString>("events");          // B: began, E: ended, .: nothing
        QTest::newRow("reaches the threshold, then input") << QList<qint64>{60, 595, 600, 605, 2} << "..B.E";
        QTest::newRow("input just before the threshold") << QList<qint64>{590, 3, 600} << "..B";
        QTest::newRow("a long stretch reports once") << QList<qint64>{900, 1200, 5000} << "B..";
        // 650 is still over the 600 second threshold, but a lower reading means there was input
        // between the polls.
        QTest::newRow("a reading that went down ends it") << QList<qint64>{700, 650} << "BE";
        QTest::newRow("idle again after coming back") << QList<qint64>{600, 1, 600, 1} << "BEBE";
    }
    void readings()
    {
        QFETCH(QList<qint64>, readings);
        QFETCH(QString, events);
        IdleWatch watch;
        watch.setThreshold(10);
        QString out;
        for (qint64 s : readings) {
            // The table is in seconds, poll() takes milliseconds and the threshold minutes: 600
            // becomes 600000 ms, exactly 10 minutes, and that already begins a stretch.
            const auto e = watch.poll(s * 1000);
            out += !e ? u'.' : (*e == IdleWatch::Event::Began ? u'B' : u'E');
        }
        QCOMPARE(out, events);
    }

    void offReportsNothingAndForgets()
    {
        IdleWatch watch;
        QVERIFY(!watch.poll(3600 * 1000));
        watch.setThreshold(1);
        QVERIFY(watch.poll(61 * 1000));
        watch.setThreshold(0);
        QVERIFY(!watch.idle());
        QVERIFY(!watch.poll(1000));
    }
};

QTEST_APPLESS_MAIN(TestIdleWatch)
#include "test_idle_watch.moc"
