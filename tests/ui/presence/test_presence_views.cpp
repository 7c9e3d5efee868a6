// The away question and the desktop Settings rows in the program's window, drawn offscreen.

#include "ui/common/qml_harness.h"
#include "services/desktop_platform.h"
#include "ui/common/track_fixture.h"
#include "ui/presence/away.h"
#include "ui/presence/desktop_settings.h"
#include "ui/presence/presence.h"

#include <QDir>
#include <QMenu>
#include <QtTest>

namespace {

// Puts the wall times of the tests on one fixed day, so that an hour and a minute are enough to
// name a moment.
QDateTime at(int hour, int minute)
{
    return QDateTime(QDate(2024, 3, 12), QTime(hour, minute));
}

// A timer running since 09:00 and a lock from 12:31 to 13:14 reported while the window is up.
QQuickWindow *awayFrom(QmlHarness &h, int width)
{
    const qint64 client = h.repo().addClient(QStringLiteral("Acme"), QStringLiteral("GBP"));
    const qint64 project = h.repo().addProject(client, QStringLiteral("Web"), 8000);
    // The clock is moved before each step that should happen at that time: the start at 09:00, the
    // lock at 12:31, the unlock at 13:14. Setting it after the call would stamp the step with the
    // previous time.
    Clock::set(at(9, 0));
    h.repo().start(project, QStringLiteral("Layout"));
    Clock::set(at(12, 31));
    QQuickWindow *window = h.showShell(width);
    emit h.platform.sessionLockChanged(true);
    Clock::set(at(13, 14));
    emit h.platform.sessionLockChanged(false);
    QTest::qWait(300);  // let the dialog finish opening; not an assertion
    QmlHarness::settle(window);
    return window;
}

// Shows the section without the program's shell. The font and palette are set on the
// ApplicationWindow because Qt Quick Controls inherit both from it. The section's width is bound
// to the window's, less 24 on each side, so it follows a later resize.
const QByteArray kSettingsWindow = R"(
import QtQuick
import QtQuick.Controls.Basic
import Hourwell
ApplicationWindow {
    width: 640
    height: 620
    color: Hw.bg
    font.family: Hw.sans
    palette.text: Hw.ink
    palette.windowText: Hw.ink
    palette.base: Hw.surface
    palette.button: Hw.surface
    palette.buttonText: Hw.ink
    palette.highlight: Hw.accent
    palette.mid: Hw.line
    palette.dark: Hw.ink
    palette.light: Hw.surface
    palette.midlight: Hw.line
    DesktopSettingsSection {
        objectName: "section"
        x: 24
        y: 24
        width: parent.width - 48
    }
}
)";

}  // namespace

// Each test slot builds its own harness, so a window or a store is not carried from one to the
// next. Q_OBJECT in a .cpp file needs the .moc include at the end, or the slots have no
// meta-object code.
class TestPresenceViews : public QObject
{
    Q_OBJECT

private slots:
    // Checks the question's wording, then answers it with "continue", which should end the first
    // entry at the lock and start another at the unlock.
    void theWindowAsksAndTheAnswerLands()
    {
        QmlHarness h;
        QQuickWindow *window = awayFrom(h, 1280);
        QVERIFY(window);
        QObject *dialog = h.find(QStringLiteral("awayDialog"));
        QVERIFY(dialog);
        QVERIFY(dialog->property("visible").toBool());
        // From 12:31 to 13:14 is 29 minutes to the full hour and 14 after it, hence 43.
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("You were away 12:31 – 13:14 (43 min)"));
        QCOMPARE(h.find(QStringLiteral("awayStop"))->property("text").toString(), QStringLiteral("Discard it and stop at 12:31"));

        // Emits the button's signal through the meta-object, so the test needs neither the
        // button's position nor a mouse event.
        QMetaObject::invokeMethod(h.find(QStringLiteral("awayContinue")), "clicked");
        QmlHarness::settle(window);
        QVERIFY(!dialog->property("visible").toBool());
        const QList<Entry> entries = h.repo().entriesBetween(at(0, 0), at(23, 59));
        QCOMPARE(entries.size(), 2);
        // 09:00 to 12:31 is 3 h 31 min, or 211 minutes. The second entry begins at 13:14, so the
        // 43 minutes away belong to neither entry.
        QCOMPARE(entries[0].minutes, 211);
        QCOMPARE(entries[1].start, at(13, 14));
        QVERIFY(entries[1].running());
    }

    // Closing the window hides it while a timer runs. The away question is answered with "keep"
    // first, and the tray is checked before the close, because the notification and the way back
    // both depend on it.
    void closingWithATimerKeepsRunningInTheTray()
    {
        QmlHarness h;
        QQuickWindow *window = awayFrom(h, 1280);
        QMetaObject::invokeMethod(h.find(QStringLiteral("awayKeep")), "clicked");
        QVERIFY(h.platform.tray.visible && h.platform.tray.running);
        window->close();
        QmlHarness::settle(window);
        QVERIFY(!window->isVisible());
        QVERIFY(h.platform.calls.contains(
            QStringLiteral("notification: Hourwell is still running: The timer runs on. Punch out or quit from the icon in the tray.")));
        // "Open Hourwell" brings it back.
        emit h.platform.trayItemTriggered(QStringLiteral("open"));
        QVERIFY(window->isVisible());
    }

    void settingsRowsFollowTheModel()
    {
        QmlHarness h;
        // The fake platform must know the taken combination before the button is clicked, or the
        // new shortcut would be accepted and no error shown.
        h.platform.takenShortcuts << QStringLiteral("Ctrl+Alt+T");
        QQuickWindow *window = h.showInline(kSettingsWindow);
        QVERIFY(window);
        auto *model = h.find<DesktopSettingsModel>(QString());
        QVERIFY(model);
        QObject *field = h.find(QStringLiteral("shortcutField"));
        QCOMPARE(field->property("text").toString(), QStringLiteral("Ctrl+Alt+P"));
        // Typing alone is not the request: the text is put in the field first, and the click on
        // the button then submits it.
        field->setProperty("text", QStringLiteral("Ctrl+Alt+T"));
        QMetaObject::invokeMethod(h.find(QStringLiteral("shortcutSet")), "clicked");
        QmlHarness::settle(window);
        QCOMPARE(field->property("error").toString(), QStringLiteral("Another program uses Ctrl+Alt+T. Choose another combination."));
    }

    // Not a check: with HW_PRESENCE_SHOTS=<folder> it writes the away question and the Settings
    // rows (light and dark, 1280 and 420 wide) and the tray menu in both states.
    void screenshots()
    {
        const QString out = qEnvironmentVariable("HW_PRESENCE_SHOTS");
        if (out.isEmpty())
            QSKIP("set HW_PRESENCE_SHOTS to a folder to write the screenshots");
        QDir().mkpath(out);
        {
            // The tray menu is the system's own menu: drawn by the desktop platform from what the
            // presence model sets. First, before a harness fails the test on Qt's offscreen
            // complaint about tray windows.
            TrackFixture f;
            const qint64 web = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
            f.repo().addEntry(web, QStringLiteral("Layout"), TrackFixture::at(11, 9), 60);
            f.repo().addEntry(web, QString(), TrackFixture::at(11, 12), 60);
            DesktopPlatform desktop;
            FakePlatform fake;
            // The presence model reports to the fake platform, which records the tray's state; the
            // loop below hands that record to the real desktop platform to draw.
            PresenceModel presence(f.state.get(), &fake);
            // Idle has to come first, since the running pass starts a timer in the same store and
            // nothing stops it again.
            for (bool running : {false, true}) {
                if (running)
                    f.repo().start(web, QStringLiteral("Layout"));
                // The store was written directly, so the app state has to announce the change
                // before the tray's recorded state is read.
                f.state->notify();
                desktop.setTray(true, fake.tray.running, fake.tray.tooltip, fake.tray.items);
                QMenu *menu = desktop.trayMenu();
                QVERIFY(menu);
                // The menu is grabbed without being popped up, so it has to be given its size by
                // hand.
                menu->adjustSize();
                QVERIFY(menu->grab().save(QStringLiteral("%1/tray-menu-%2.png").arg(out, running ? "running" : "idle")));
                QVERIFY(DesktopPlatform::trayIcon(running).pixmap(64).save(
                    QStringLiteral("%1/tray-icon-%2.png").arg(out, running ? "running" : "idle")));
            }
        }
        for (bool dark : {false, true}) {
            const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
            for (int width : {1280, 420}) {
                QmlHarness h;
                h.platform.setDark(dark);
                QQuickWindow *window = awayFrom(h, width);
                // The first arg() fills the folder and the theme, the second the width, giving
                // names such as away-dark-420.png.
                QVERIFY(h.saveShot(window, QStringLiteral("%1/away-%2-%3.png").arg(out, theme).arg(width)));
            }
            for (int width : {640, 420}) {
                QmlHarness h;
                h.platform.setDark(dark);
                h.platform.shortcutAnswer = width == 640;  // the narrow one shows a desktop without them
                QQuickWindow *window = h.showInline(kSettingsWindow);
                // The QML fixes the window at 640, so the narrow picture needs a resize after
                // showing. At 420 the section becomes 420 - 48 = 372 wide.
                window->resize(width, 620);
                QTest::qWait(300);  // let the theme's colour animation finish; not an assertion
                QmlHarness::settle(window);
                QVERIFY(h.saveShot(window, QStringLiteral("%1/settings-%2-%3.png").arg(out, theme).arg(width)));
            }
        }
    }
};

// QMenu is a widget and needs a QApplication, which QTEST_MAIN creates when Qt Widgets is linked.
QTEST_MAIN(TestPresenceViews)
#include "test_presence_views.moc"
