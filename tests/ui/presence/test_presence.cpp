// The program outside its window: the tray menu and its actions in both states, the global
// shortcut, closing the window while a timer runs, and the Settings rows behind them.

#include "services/fake_platform.h"
#include "ui/common/track_fixture.h"
#include "ui/presence/desktop_settings.h"
#include "ui/presence/presence.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Marks an item that follows a separator with "-- ", so that one list comparison covers texts,
// order and grouping.
QStringList texts(const QList<TrayItem> &items)
{
    QStringList out;
    for (const TrayItem &i : items)
        out << (i.separatorBefore ? QStringLiteral("-- ") : QString()) + i.text;
    return out;
}

// Finds the id behind a visible text, so the cases need not know how ids for recent tasks are
// formed. A text that is not in the menu gives an empty id.
QString idOf(const QList<TrayItem> &items, const QString &text)
{
    for (const TrayItem &i : items)
        if (i.text == text)
            return i.id;
    return QString();
}

// Finished entries on two projects, the newest last: "Layout" on Web, "Review" on Web, and one
// without a task on App.
struct Presence {
    // Cases create their models after this struct, so the models are destroyed before the store
    // and the platform they point to.
    TrackFixture f;
    FakePlatform platform;
    qint64 web = 0;
    qint64 app = 0;

    Presence()
    {
        web = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        app = f.project(QStringLiteral("Globex"), QStringLiteral("App"));
        f.repo().addEntry(web, QStringLiteral("Layout"), TrackFixture::at(11, 9), 60);
        f.repo().addEntry(web, QStringLiteral("Review"), TrackFixture::at(11, 11), 30);
        // The newest entry, and so the one that decides the project offered by "Punch in" and by
        // the shortcut. Its empty task keeps it out of the recent tasks.
        f.repo().addEntry(app, QString(), TrackFixture::at(12, 9), 45);
    }
};

}  // namespace

// Cases act from both ends: signals from the fake platform stand for the desktop, and direct calls
// on the models stand for the program. What the desktop would show is then read back from the
// platform's recorded state.
class TestPresence : public QObject
{
    Q_OBJECT

private slots:
    void trayWhileIdle()
    {
        Presence p;
        PresenceModel model(p.f.state.get(), &p.platform);
        QVERIFY(p.platform.tray.visible);
        QVERIFY(!p.platform.tray.running);
        QCOMPARE(p.platform.tray.tooltip, QStringLiteral("Hourwell"));
        // "Punch in" takes the project of the newest entry, on the 12th. Below it come recent
        // tasks, newest first: Review began at 11:00 on the 11th, Layout at 09:00.
        QCOMPARE(texts(p.platform.tray.items),
                 (QStringList{"Punch in: Globex · App", "Review · Acme · Web", "Layout · Acme · Web", "-- Open Hourwell", "Quit"}));

        // A recent task punches in on it; the tray then offers punching out.
        model.trigger(idOf(p.platform.tray.items, QStringLiteral("Review · Acme · Web")));
        const std::optional<Entry> running = p.f.repo().running();
        QVERIFY(running);
        QCOMPARE(running->projectId, p.web);
        QCOMPARE(running->task, QStringLiteral("Review"));
        // Punching in from the tray also records the project as the last one used.
        QCOMPARE(p.f.repo().setting(QStringLiteral("last_project")), QString::number(p.web));
        QVERIFY(p.platform.tray.running);
        QCOMPARE(texts(p.platform.tray.items), (QStringList{"Punch out", "-- Open Hourwell", "Quit"}));
    }

    void trayWhileRunning()
    {
        Presence p;
        p.f.repo().start(p.web, QStringLiteral("Layout"));
        // 83 minutes make the "1h 23m" of the tooltip. The clock moves before the model is built,
        // so the first tooltip already has the full time.
        Clock::advance(83 * 60 * 1000);
        PresenceModel model(p.f.state.get(), &p.platform);
        QCOMPARE(p.platform.tray.tooltip, QStringLiteral("Hourwell\nLayout · Acme · Web\n1h 23m"));
        QSignalSpy toasts(p.f.state.get(), &AppState::toastRequested);
        model.trigger(QStringLiteral("punch-out"));
        QVERIFY(!p.f.repo().running());
        QCOMPARE(p.f.allEntries().last().minutes, 83);
        // Punching out from the tray raises no toast in the window.
        QCOMPARE(toasts.size(), 0);
        QVERIFY(!p.platform.tray.running);

        QSignalSpy show(&model, &PresenceModel::showWindow);
        QSignalSpy quit(&model, &PresenceModel::quitRequested);
        // Actions arrive here both as platform signals and as direct trigger() calls. The "open"
        // item and a click on the icon itself each ask for the window, which makes two.
        emit p.platform.trayItemTriggered(QStringLiteral("open"));
        emit p.platform.trayActivated();
        model.trigger(QStringLiteral("quit"));
        QCOMPARE(show.size(), 2);
        QCOMPARE(quit.size(), 1);
    }

    void trayOffOrNotOffered()
    {
        Presence p;
        // Set before the model is built, because the tray is first requested during construction.
        p.platform.trayAnswer = false;
        PresenceModel model(p.f.state.get(), &p.platform);
        QVERIFY(!p.platform.tray.visible);
        p.f.repo().start(p.web, QString());
        QVERIFY(!model.keepRunningOnClose());  // no icon to come back through: closing quits

        p.platform.trayAnswer = true;
        // The desktop can begin to offer a tray later on; notify() makes the model try again.
        p.f.state->notify();
        QVERIFY(p.platform.tray.visible);
        DesktopSettingsModel settings(p.f.state.get(), &p.platform);
        // The two models have no direct link. The switch travels through the shared state, and the
        // icon disappears without a further call here.
        settings.setTrayOn(false);
        QVERIFY(!p.platform.tray.visible);
        // The timer still runs, but with the tray switched off there is no icon to return through,
        // so closing must quit.
        QVERIFY(!model.keepRunningOnClose());
    }

    void closingKeepsRunningOnlyWithATimer()
    {
        Presence p;
        PresenceModel model(p.f.state.get(), &p.platform);
        // With no timer there is nothing to keep alive, so closing the window ends the program.
        QVERIFY(!model.keepRunningOnClose());
        p.f.repo().start(p.web, QString());
        p.f.state->notify();
        QVERIFY(model.keepRunningOnClose());
        // A second close gets the same answer, but the notification below has to appear a single
        // time.
        QVERIFY(model.keepRunningOnClose());
        // Said once per run.
        QCOMPARE(p.platform.calls.filter(QStringLiteral("notification")),
                 QStringList{"notification: Hourwell is still running: The timer runs on. Punch out or quit from the icon in the tray."});
    }

    void shortcutPunchesInAndOut()
    {
        Presence p;
        PresenceModel model(p.f.state.get(), &p.platform);
        QCOMPARE(p.platform.shortcut, QStringLiteral("Ctrl+Alt+P"));  // the default, registered at start
        emit p.platform.globalShortcutPressed();
        const std::optional<Entry> running = p.f.repo().running();
        QVERIFY(running);
        // The shortcut picks the same project as the tray's "Punch in": the newest entry's, with
        // no task.
        QCOMPARE(running->projectId, p.app);
        QCOMPARE(running->task, QString());
        Clock::advance(5 * 60 * 1000);
        emit p.platform.globalShortcutPressed();
        QVERIFY(!p.f.repo().running());
        // The window may be hidden when the shortcut is pressed, so each press is confirmed by a
        // desktop notification.
        QCOMPARE(p.platform.calls.filter(QStringLiteral("notification")),
                 (QStringList{"notification: Hourwell: Punched in: Globex · App", "notification: Hourwell: Punched out."}));
    }

    void shortcutWithNothingToPunchInOn()
    {
        TrackFixture f;
        FakePlatform platform;
        PresenceModel model(f.state.get(), &platform);
        QSignalSpy show(&model, &PresenceModel::showWindow);
        // With no project in the store there is nothing to start a timer on. The window is opened
        // instead, so the press still has a visible effect.
        emit platform.globalShortcutPressed();
        QVERIFY(!f.repo().running());
        QCOMPARE(show.size(), 1);
    }

    void settingTheShortcut_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("error");
        // Typed in any case, stored in Qt's portable spelling, which is also the form handed to
        // the platform.
        QTest::newRow("accepted, normalised") << "ctrl+shift+f5" << "Ctrl+Shift+F5" << "";
        // Blank input is a valid choice that removes the shortcut. The stored text is then empty
        // and does not fall back to the default.
        QTest::newRow("removed") << "  " << "" << "";
        QTest::newRow("taken by another program") << "Ctrl+Alt+T" << "Ctrl+Alt+P"
                                                  << "Another program uses Ctrl+Alt+T. Choose another combination.";
        QTest::newRow("no modifier") << "P" << "Ctrl+Alt+P" << "Use a combination with Ctrl, Alt or Meta, such as Ctrl+Alt+P.";
        QTest::newRow("shift is not enough") << "Shift+P" << "Ctrl+Alt+P"
                                             << "Use a combination with Ctrl, Alt or Meta, such as Ctrl+Alt+P.";
        // QKeySequence can hold several combinations in a row; just one is accepted here, even
        // though each of these has a modifier.
        QTest::newRow("two combinations") << "Ctrl+A, Ctrl+B" << "Ctrl+Alt+P"
                                          << "Use a combination with Ctrl, Alt or Meta, such as Ctrl+Alt+P.";
    }
    void settingTheShortcut()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, error);
        TrackFixture f;
        FakePlatform platform;
        platform.takenShortcuts << QStringLiteral("Ctrl+Alt+T");
        // Needed although it is not called again: building it registers the default combination,
        // which the refused rows expect to find still in place on the platform.
        PresenceModel presence(f.state.get(), &platform);
        DesktopSettingsModel model(f.state.get(), &platform);
        QCOMPARE(model.shortcut(), QStringLiteral("Ctrl+Alt+P"));
        model.setShortcut(typed);
        QCOMPARE(model.shortcutError(), error);
        QCOMPARE(PresenceModel::shortcut(f.repo()), stored);
        QCOMPARE(platform.shortcut, stored);  // a refused combination leaves the current one working
        if (error.isEmpty())
            QCOMPARE(model.shortcut(), stored);
    }

    void notOfferedIsSaid()
    {
        TrackFixture f;
        FakePlatform platform;
        platform.shortcutAnswer = false;
        platform.idleAnswer = false;
        platform.trayAnswer = false;
        DesktopSettingsModel model(f.state.get(), &platform);
        QVERIFY(!model.shortcutOffered());
        QCOMPARE(model.shortcutNote(), QStringLiteral("This desktop doesn’t offer global shortcuts."));
        QCOMPARE(model.trayNote(), QStringLiteral("This desktop shows no tray icons."));
        QCOMPARE(model.awayNote(), QStringLiteral("This desktop doesn’t report idle time; a locked screen and sleep still count."));
        // A well-formed combination is refused all the same when the desktop has no global
        // shortcuts, and the stored one stays at its default.
        model.setShortcut(QStringLiteral("Ctrl+Alt+K"));
        QCOMPARE(model.shortcutError(), QStringLiteral("This desktop doesn’t offer global shortcuts."));
        QCOMPARE(PresenceModel::shortcut(f.repo()), QStringLiteral("Ctrl+Alt+P"));
    }

    void awayMinutes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("refused");
        QTest::newRow("whole minutes") << " 25 " << "25" << false;
        // Zero cannot be typed as a number of minutes because "0" in the store means switched off,
        // which has its own switch.
        QTest::newRow("zero") << "0" << "" << true;
        // One above the upper limit of 240. A refused value leaves the setting empty, as it was.
        QTest::newRow("too many") << "241" << "" << true;
        QTest::newRow("not a number") << "ten" << "" << true;
        QTest::newRow("a fraction") << "2.5" << "" << true;
    }
    void awayMinutes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, refused);
        TrackFixture f;
        FakePlatform platform;
        DesktopSettingsModel model(f.state.get(), &platform);
        QVERIFY(model.awayOn());
        // Nothing is stored yet, so the model shows its default of ten minutes.
        QCOMPARE(model.awayMinutes(), QStringLiteral("10"));
        model.setAwayMinutes(typed);
        QCOMPARE(f.repo().setting(QStringLiteral("away_minutes")), stored);
        QCOMPARE(model.awayError(), refused ? QStringLiteral("Enter whole minutes from 1 to 240.") : QString());
        // Refused text stays in the field next to its error, so the user can correct it; accepted
        // text is shown as stored, with the spaces around " 25 " removed.
        QCOMPARE(model.awayMinutes(), refused ? typed : stored);

        model.setAwayOn(false);
        QCOMPARE(f.repo().setting(QStringLiteral("away_minutes")), QStringLiteral("0"));
        QVERIFY(!model.awayOn());
        model.setAwayOn(true);
        // Switching off overwrote the setting with "0", so the model has to supply the earlier
        // value itself: 25 in the accepted row, and the default of 10 where no valid number was
        // entered.
        QCOMPARE(f.repo().setting(QStringLiteral("away_minutes")), refused ? QStringLiteral("10") : stored);
    }
};

QTEST_MAIN(TestPresence)
#include "test_presence.moc"
