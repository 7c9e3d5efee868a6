// Away time: what counts as away, the question, each answer in the store and its undo, and the
// flag of a long timer at start-up, all driven through the fake platform.

#include "services/fake_platform.h"
#include "ui/common/track_fixture.h"
#include "ui/presence/away.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Takes the hour first and the day last, the reverse of TrackFixture::at, which it calls. The day
// defaults to Tuesday the 12th, so at(8, 0, 11) is Monday at 08:00.
QDateTime at(int hour, int minute, int day = 12)
{
    return TrackFixture::at(day, hour, minute);
}

// A store with a timer running since 09:00 on Tuesday 12 March 2024, and the model watching it.
struct Away {
    // The fixture and the platform are declared before the model because members are destroyed in
    // reverse order: the model holds pointers to both and has to go first.
    TrackFixture f{at(9, 0)};
    FakePlatform platform;
    std::unique_ptr<AwayModel> model;
    qint64 project = 0;

    // The timer starts before the model is built, so the model finds it running at construction
    // and no notify() is needed. With `running` false there is a project but no timer.
    explicit Away(bool running = true)
    {
        project = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        if (running)
            f.repo().start(project, QStringLiteral("Layout"));
        model = std::make_unique<AwayModel>(f.state.get(), &platform);
    }

    // Away from `from` until `to` through one platform report.
    void away(const QString &how, const QDateTime &from, const QDateTime &to)
    {
        // Idle time is reported late. For 12:31 the clock stands at 12:41 and the report says ten
        // minutes have passed, so the model has to count back to the last input. The end works the
        // same way: at 13:14:03, three seconds back gives 13:14.
        if (how == QLatin1String("idle")) {
            Clock::set(from.addSecs(10 * 60));
            emit platform.idleStarted(10 * 60 * 1000);
            Clock::set(to.addSecs(3));
            emit platform.idleEnded(3000);  // the input came three seconds before the poll
        } else if (how == QLatin1String("lock")) {
            // Lock and sleep are reported as they happen, so the clock is set to the exact start
            // and end before each signal.
            Clock::set(from);
            emit platform.sessionLockChanged(true);
            Clock::set(to);
            emit platform.sessionLockChanged(false);
        } else {
            Clock::set(from);
            emit platform.sleepChanged(true);
            Clock::set(to);
            emit platform.sleepChanged(false);
        }
    }

    // "09:00 211" for a finished entry, "13:14 run" for the running one.
    QStringList entries()
    {
        QStringList out;
        // An entry without minutes is the one still running. The start time stays in the text, so
        // a split entry shows up as two strings.
        for (const Entry &e : f.allEntries())
            out << e.start.toString(QStringLiteral("HH:mm ")) + (e.minutes ? QString::number(*e.minutes) : QStringLiteral("run"));
        return out;
    }
};

}  // namespace

// Each case follows one path: platform signals under a clock set by hand, then the model's
// question, then an answer, then the entries in the store. The clock has to be set before each
// signal, because the signals for lock and sleep carry no time of their own.
class TestAway : public QObject
{
    Q_OBJECT

private slots:
    void whatCountsAsAway_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("setting");  // away_minutes
        QTest::addColumn<bool>("running");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<QString>("question");
        const QString asked = QStringLiteral("You were away 12:31 – 13:14 (43 min)");
        QTest::newRow("idle") << "idle" << "" << true << at(13, 14) << asked;
        QTest::newRow("lock") << "lock" << "" << true << at(13, 14) << asked;
        QTest::newRow("sleep") << "sleep" << "" << true << at(13, 14) << asked;
        // From 12:31 to 14:36 is 125 minutes, which the text splits into 2 h 5 min.
        QTest::newRow("over an hour") << "lock" << "" << true << at(14, 36) << QStringLiteral("You were away 12:31 – 14:36 (2 h 5 min)");
        // 59 seconds stay below the one minute from which a stretch is worth a question.
        QTest::newRow("under a minute") << "lock" << "" << true << QDateTime(at(12, 31).addSecs(59)) << QString();
        QTest::newRow("no timer") << "idle" << "" << false << at(13, 14) << QString();
        // A setting of "0" turns off the whole question, for sleep as well as for idle time.
        QTest::newRow("turned off") << "sleep" << "0" << true << at(13, 14) << QString();
    }
    void whatCountsAsAway()
    {
        QFETCH(QString, how);
        QFETCH(QString, setting);
        QFETCH(bool, running);
        QFETCH(QDateTime, to);
        QFETCH(QString, question);
        Away a(running);
        // The setting is written after the model was built, so notify() is what makes the model
        // read it and withdraw its idle watch.
        if (!setting.isEmpty()) {
            a.f.repo().setSetting(QStringLiteral("away_minutes"), setting);
            a.f.state->notify();
        }
        // The platform is asked to watch for idle time at the default of ten minutes, and just
        // while a timer runs and the feature is on. Zero means no watch.
        QCOMPARE(a.platform.idleMinutes, running && setting.isEmpty() ? 10 : 0);
        QSignalSpy opened(a.model.get(), &AwayModel::questionOpened);
        // Taken before the absence, to compare with the list once the question is open.
        const QStringList before = a.entries();
        a.away(how, at(12, 31), to);
        QCOMPARE(a.model->asking(), !question.isEmpty());
        QCOMPARE(a.model->question(), question);
        QCOMPARE(opened.size(), question.isEmpty() ? 0 : 1);
        QCOMPARE(a.platform.calls.filter(QStringLiteral("notification")),
                 question.isEmpty() ? QStringList() : QStringList{QStringLiteral("notification: Hourwell: ") + question});
        QCOMPARE(a.entries(), before);  // nothing changes until the user answers
    }

    void overlappingReportsAreOneStretch()
    {
        Away a;
        // The lid closes (sleep, then the lock screen); after waking, the idle counter still
        // reports the input before the sleep.
        Clock::set(at(12, 31));
        // Two reports open at the same moment and close at different ones. The stretch lasts until
        // the last of them closes.
        emit a.platform.sleepChanged(true);
        emit a.platform.sessionLockChanged(true);
        Clock::set(at(13, 10));
        emit a.platform.sleepChanged(false);
        // Awake again at 13:10, but the screen is still locked, so the user is not back yet.
        // Asking here would cut the stretch four minutes short.
        QVERIFY(!a.model->asking());
        Clock::set(at(13, 14));
        emit a.platform.sessionLockChanged(false);
        QCOMPARE(a.model->question(), QStringLiteral("You were away 12:31 – 13:14 (43 min)"));
        Clock::set(at(13, 15));
        // 44 minutes back from 13:15 is 12:31 again, the start of the stretch already asked about.
        // This report must not add a second question for the same time.
        emit a.platform.idleStarted(44 * 60 * 1000);
        emit a.platform.idleEnded(0);
        QCOMPARE(a.model->pending().size(), 1);
    }

    void answers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("toast");
        // Keeping changes nothing in the store, so there is no toast and nothing to undo.
        QTest::newRow("keep") << "keep" << QStringList{"09:00 run"} << QString();
        // 09:00 to 12:31 is 211 minutes. The timer goes on as a new entry from 13:14, and the 43
        // minutes between belong to neither entry.
        QTest::newRow("discard, keep running") << "continue" << QStringList{"09:00 211", "13:14 run"}
                                               << QStringLiteral("Away time discarded.");
        QTest::newRow("discard, stop") << "stop" << QStringList{"09:00 211"} << QStringLiteral("Timer stopped at 12:31.");
    }
    void answers()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, after);
        QFETCH(QString, toast);
        Away a;
        a.away(QStringLiteral("lock"), at(12, 31), at(13, 14));
        QCOMPARE(a.model->stopText(), QStringLiteral("Discard it and stop at 12:31"));
        Clock::set(at(13, 20));  // the answer comes a little later; the time is that of the question
        // Watched from after the question was opened, so the list holds just the toasts of the
        // answer.
        QSignalSpy toasts(a.f.state.get(), &AppState::toastRequested);
        if (answer == QLatin1String("keep"))
            a.model->keep();
        else if (answer == QLatin1String("continue"))
            a.model->discardAndContinue();
        else
            a.model->discardAndStop();
        QVERIFY(!a.model->asking());
        QCOMPARE(a.entries(), after);
        QCOMPARE(a.f.state->canUndo(), !toast.isEmpty());
        if (toast.isEmpty()) {
            QCOMPARE(toasts.size(), 0);
            return;
        }
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().at(0).toString(), toast);
        QCOMPARE(toasts.first().at(1).toBool(), true);
        a.f.state->undo();
        QCOMPARE(a.entries(), QStringList{"09:00 run"});
        // The running timer has to be the sole entry left, which shows that undo joined the pieces
        // again and left no second entry behind.
        QCOMPARE(a.f.repo().running()->id, a.f.allEntries().first().id);
    }

    void discardingLeavesUnderAMinute()
    {
        Away a;
        // The screen is locked 40 seconds after the timer started. Discarding from there leaves
        // less than a minute of work, so the entry is removed altogether, and undo has to bring
        // the running timer back.
        Clock::set(at(9, 0).addSecs(40));
        emit a.platform.sessionLockChanged(true);
        Clock::set(at(9, 30));
        emit a.platform.sessionLockChanged(false);
        QSignalSpy toasts(a.f.state.get(), &AppState::toastRequested);
        a.model->discardAndStop();
        QCOMPARE(a.entries(), QStringList());
        QCOMPARE(toasts.first().at(0).toString(), QStringLiteral("Under a minute, so it wasn’t added to the card."));
        a.f.state->undo();
        QCOMPARE(a.entries(), QStringList{"09:00 run"});
    }

    void secondAwayWhileAsking()
    {
        Away a;
        a.away(QStringLiteral("idle"), at(12, 31), at(13, 14));
        a.away(QStringLiteral("lock"), at(13, 20), at(13, 50));
        QCOMPARE(a.model->pending().size(), 2);
        // Both stretches wait in the queue, but a notification goes out when a question is put,
        // and the second one is not put until the first is answered.
        QCOMPARE(a.platform.calls.filter(QStringLiteral("notification")).size(), 1);
        QCOMPARE(a.model->question(), QStringLiteral("You were away 12:31 – 13:14 (43 min)"));

        a.model->discardAndContinue();
        // The next question is put, now about the part that runs on.
        QCOMPARE(a.model->question(), QStringLiteral("You were away 13:20 – 13:50 (30 min)"));
        QCOMPARE(a.platform.calls.filter(QStringLiteral("notification")).size(), 2);
        a.model->discardAndContinue();
        QVERIFY(!a.model->asking());
        // The first answer restarted the timer at 13:14, so the second one cuts that new entry,
        // not the original: 13:14 to 13:20 makes 6 minutes, and the timer runs on from 13:50.
        QCOMPARE(a.entries(), (QStringList{"09:00 211", "13:14 6", "13:50 run"}));

        // The answers are undone one at a time, newest first, because the second split was made on
        // an entry that the first one created.
        a.f.state->undo();
        QCOMPARE(a.entries(), (QStringList{"09:00 211", "13:14 run"}));
        a.f.state->undo();
        QCOMPARE(a.entries(), QStringList{"09:00 run"});
    }

    void stoppingDropsTheQuestionsLeft()
    {
        Away a;
        a.away(QStringLiteral("idle"), at(12, 31), at(13, 14));
        a.away(QStringLiteral("lock"), at(13, 20), at(13, 50));
        // The timer now ends at 12:31, before the second stretch at 13:20 began, so there is no
        // running time left for that question to be about.
        a.model->discardAndStop();
        QVERIFY(!a.model->asking());
        QCOMPARE(a.entries(), QStringList{"09:00 211"});

        // Punching out by other means withdraws an open question too.
        a.f.repo().start(a.project, QStringLiteral("Review"));
        a.away(QStringLiteral("sleep"), at(14, 0), at(14, 30));
        QVERIFY(a.model->asking());
        a.f.state->punchOut();
        QVERIFY(!a.model->asking());
    }

    void idleIsForgottenWhenTheTimerStops()
    {
        Away a;
        Clock::set(at(12, 41));
        // The idle stretch opens at 12:31 and gets no matching idleEnded, since the watch stops
        // with the timer.
        emit a.platform.idleStarted(10 * 60 * 1000);
        a.f.state->punchOut();  // from the tray, say: idle is no longer watched, and never ends
        QCOMPARE(a.platform.idleMinutes, 0);
        Clock::set(at(13, 0));
        // The repository starts the timer without telling the model, so notify() has to follow
        // before the idle watch is set again.
        a.f.repo().start(a.project, QStringLiteral("Review"));
        a.f.state->notify();
        QCOMPARE(a.platform.idleMinutes, 10);
        a.away(QStringLiteral("lock"), at(13, 30), at(13, 45));
        // Starts at the lock, 13:30. An idle start left over from the first timer would have kept
        // a stretch open from 12:31.
        QCOMPARE(a.model->question(), QStringLiteral("You were away 13:30 – 13:45 (15 min)"));
    }

    void undoAfterTheRestWasStopped()
    {
        Away a;
        a.away(QStringLiteral("lock"), at(12, 31), at(13, 14));
        a.model->discardAndContinue();
        Clock::set(at(15, 0));
        a.f.state->punchOut();
        // The undo reaches the discard, not the punch out. The 211 minutes and the piece from
        // 13:14 become one entry again, which keeps the later end: 09:00 to 15:00 is 360 minutes.
        a.f.state->undo();  // as if the away time had been kept: one entry to 15:00
        QCOMPARE(a.entries(), QStringList{"09:00 360"});
        QVERIFY(!a.f.repo().running());
    }

    void undoRefusesInvoicedTime()
    {
        Away a;
        a.away(QStringLiteral("lock"), at(12, 31), at(13, 14));
        a.model->discardAndStop();
        // Once the entry is on an invoice, undoing the discard would change time that has been
        // billed. The undo is refused with a message and the entry stays at 211 minutes.
        a.f.invoice({a.f.allEntries().first().id});
        QSignalSpy toasts(a.f.state.get(), &AppState::toastRequested);
        a.f.state->undo();
        QCOMPARE(a.entries(), QStringList{"09:00 211"});
        QCOMPARE(toasts.size(), 1);
        QVERIFY(toasts.first().at(0).toString().startsWith(QStringLiteral("Couldn’t undo.")));
    }

    void longTimerAtStart_data()
    {
        QTest::addColumn<QDateTime>("started");
        QTest::addColumn<QDateTime>("lastSeen");  // invalid: never noted
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("stopText");
        // The program starts on Tuesday 12 March 2024 at 09:00.
        QTest::newRow("over midnight, closed in the evening")
            << at(8, 0, 11) << at(18, 5, 11) << QStringLiteral("You were away Mon 18:05 – Tue 09:00 (14 h 55 min)")
            << QStringLiteral("Discard it and stop at Mon 18:05");
        // With no last sign of the program, there is no telling when the user left. The question
        // names the whole run, 25 hours, and discarding goes back to the start of the timer.
        QTest::newRow("over midnight, never noted")
            << at(8, 0, 11) << QDateTime() << QStringLiteral("The timer has run since Mon 08:00 (25 h)")
            << QStringLiteral("Discard it and stop at Mon 08:00");
        // Last seen at 22:00, before the timer started at 23:50, so the note says nothing about
        // this timer and is treated as if it were absent.
        QTest::newRow("last seen before the start")
            << at(23, 50, 11) << at(22, 0, 11) << QStringLiteral("The timer has run since Mon 23:50 (9 h 10 min)")
            << QStringLiteral("Discard it and stop at Mon 23:50");
        // Eight and a half hours within one day is an ordinary length and raises no question.
        QTest::newRow("under 12 hours the same day") << at(0, 30) << QDateTime() << QString() << QString();
        // The timer is long and crosses midnight, but the program was seen 30 seconds ago, so
        // there is no gap to ask about.
        QTest::newRow("over midnight, but seen just now") << at(8, 0, 11) << QDateTime(at(9, 0).addSecs(-30))
                                                          << QString() << QString();
    }
    void longTimerAtStart()
    {
        QFETCH(QDateTime, started);
        QFETCH(QDateTime, lastSeen);
        QFETCH(QString, question);
        QFETCH(QString, stopText);
        TrackFixture f(started);
        f.repo().start(f.project(QStringLiteral("Acme"), QStringLiteral("Web")), QString());
        // Stored as milliseconds since the epoch, in decimal text. It has to be there before the
        // model is built, because the question about a long timer is already open after
        // construction.
        if (lastSeen.isValid())
            f.repo().setSetting(QStringLiteral("last_seen_ms"), QString::number(lastSeen.toMSecsSinceEpoch()));
        Clock::set(at(9, 0));
        FakePlatform platform;
        AwayModel model(f.state.get(), &platform);
        QCOMPARE(model.question(), question);
        QCOMPARE(model.stopText(), stopText);
        if (question.isEmpty())
            return;
        model.discardAndStop();
        const QList<Entry> left = f.allEntries();
        // The expected stop is the last sighting if it lies after the start, otherwise the start
        // itself. In the second case the entry would have no length, so none is left.
        const QDateTime end = lastSeen.isValid() && lastSeen > started ? lastSeen : started;
        QCOMPARE(left.size(), end > started ? 1 : 0);
    }

    void longTimerOfThirteenHours()
    {
        TrackFixture f(at(7, 0));
        f.repo().start(f.project(QStringLiteral("Acme"), QStringLiteral("Web")), QString());
        Clock::set(at(20, 1));
        // Built without a platform, so the check at start-up depends on the store and the clock
        // alone. The timer began the same day, which shows that 13 hours are enough for a question
        // without crossing midnight.
        AwayModel model(f.state.get());
        QCOMPARE(model.question(), QStringLiteral("The timer has run since Tue 07:00 (13 h 1 min)"));
    }
};

QTEST_MAIN(TestAway)
#include "test_away.moc"
