// The Linux desktop's D-Bus services, against fakes on a private bus (the test re-runs itself
// under dbus-run-session, which serves as session and system bus): the global shortcut through
// the desktop portal (probing, binding, the user's refusal, a new combination replacing the
// session, the key press coming back), and the lock and sleep reports of the desktop platform.

#include "services/desktop_platform.h"
#include "services/portal_shortcuts.h"

#include <QApplication>

#include <QtTest>

#if defined(HW_HAVE_DBUS)
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>

#include <unistd.h>

namespace {

// Runs the shortcut and desktop classes against a real bus on which the test itself plays the
// other side. main() first restarts the program inside a private bus, then the tests claim the
// well-known service names there. A request from PortalShortcuts travels over the bus to
// FakePortal, which notes it, replies and sends the outcome as a signal, and the test waits for
// the resulting Qt signal with a spy. The fake's public fields are both script and record: answers
// are set before a bind, calls and sessions are read after it. A probe has to come before a bind
// that is meant to succeed.
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// Answers the portal's calls the way xdg-desktop-portal does: the method returns the request
// path at once, and the outcome follows as a Response signal on that path.
class FakePortal : public QDBusVirtualObject
{
public:
    explicit FakePortal(QDBusConnection bus) : bus(bus) {}

    QDBusConnection bus;
    // The two answers are sent as the response code of the matching request. 0 means it was
    // granted; the test of a refusal sets bindAnswer to 1.
    uint createAnswer = 0;
    uint bindAnswer = 0;
    QStringList calls;       // method names in order
    QStringList triggers;    // preferred triggers asked for
    QStringList closed;      // sessions closed
    int sessions = 0;
    // Path of the newest session. A test has to copy it before the next bind, which overwrites it.
    QString lastSession;

    // Calls are handled as raw messages, so there is no interface description to give.
    QString introspect(const QString &) const override { return QString(); }

    // Sorts a call by its interface first: property reads and session closes are answered at once,
    // and everything else is treated as a portal request. Returning true tells Qt that the message
    // has been dealt with, so it sends no error reply of its own.
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        const QString member = message.member();
        calls << member;
        if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties")) {
            // Any property call gets the number 1, whichever property it names. The extra
            // QDBusVariant is needed because a property read returns a variant on the bus.
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(1u))));
            return true;
        }
        if (message.interface() == QLatin1String("org.freedesktop.portal.Session") && member == QLatin1String("Close")) {
            closed << message.path();
            connection.send(message.createReply());
            return true;
        }
        const QList<QVariant> arguments = message.arguments();
        // The options map is the last argument of both CreateSession and BindShortcuts, so a
        // request must carry at least one argument. Maps arrive still packed as a QDBusArgument
        // and have to be cast.
        QVariantMap options = qdbus_cast<QVariantMap>(arguments.last().value<QDBusArgument>());
        // The request path contains the caller's bus name in a form that is legal in a path:
        // ":1.42" loses its colon and becomes "1_42". With the token "t1" the path ends in
        // /request/1_42/t1, so a caller can work it out beforehand and listen there before it
        // calls.
        QString sender = message.service().mid(1);
        sender.replace(u'.', u'_');
        const QString request = kPath + QStringLiteral("/request/") + sender + u'/'
                                + options.value(QStringLiteral("handle_token")).toString();
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        QVariantMap results;
        uint code = 0;
        if (member == QLatin1String("CreateSession")) {
            code = createAnswer;
            // Built like the request path, but from the caller's second token, so the two paths
            // differ even within one call.
            lastSession = kPath + QStringLiteral("/session/") + sender + u'/'
                          + options.value(QStringLiteral("session_handle_token")).toString();
            ++sessions;
            results.insert(QStringLiteral("session_handle"), lastSession);
        } else if (member == QLatin1String("BindShortcuts")) {
            code = bindAnswer;
            // The shortcuts are an array of structures, each with an id and a property map,
            // unpacked by hand. The object has to be const: on a non-const QDBusArgument,
            // beginStructure() would choose the overload for writing.
            const QDBusArgument list = arguments.value(1).value<QDBusArgument>();
            list.beginArray();
            while (!list.atEnd()) {
                QString id;
                QVariantMap properties;
                list.beginStructure();
                list >> id >> properties;
                list.endStructure();
                triggers << properties.value(QStringLiteral("preferred_trigger")).toString();
            }
            list.endArray();
        }
        // The signal goes out on the very path the reply named, and with the code before the
        // results, since the receiver matches the arguments by position.
        QDBusMessage response = QDBusMessage::createSignal(request, QStringLiteral("org.freedesktop.portal.Request"),
                                                           QStringLiteral("Response"));
        response << code << results;
        bus.send(response);
        return true;
    }

    // Plays the desktop reporting a key press. The session and id are free to choose, so a test
    // can also send presses that are not meant for the program. The timestamp has to be an
    // unsigned 64-bit value, even as 0, to give the signal the argument types of the real one.
    void press(const QString &session, const QString &id)
    {
        QDBusMessage activated = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("Activated"));
        activated << QVariant::fromValue(QDBusObjectPath(session)) << id << qulonglong(0) << QVariantMap();
        bus.send(activated);
    }
};

}  // namespace
#endif

class TestPortalShortcuts : public QObject
{
    Q_OBJECT

private slots:
    void triggerNotation_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("trigger");
        QTest::newRow("letter") << "Ctrl+Alt+P" << "CTRL+ALT+p";
        // Modifiers come out in a fixed order, not in the order typed, and Meta is written LOGO.
        // Letters turn to lower case, while F9 keeps its capital.
        QTest::newRow("meta and shift") << "Meta+Shift+F9" << "SHIFT+LOGO+F9";
        QTest::newRow("digit") << "Ctrl+1" << "CTRL+1";
        QTest::newRow("space") << "Alt+Space" << "ALT+space";
        // An empty result means the combination cannot be expressed. It needs a modifier, a single
        // chord and a key that is known, and these three rows each lack one of them.
        QTest::newRow("no modifier") << "P" << "";
        QTest::newRow("two chords") << "Ctrl+A, Ctrl+B" << "";
        QTest::newRow("nonsense") << "Ctrl+Whatever" << "";
    }
    void triggerNotation()
    {
        QFETCH(QString, keys);
        QFETCH(QString, trigger);
        QCOMPARE(PortalShortcuts::portalTrigger(keys), trigger);
    }

#if defined(HW_HAVE_DBUS)
    void initTestCase()
    {
        // A skip in initTestCase() passes over all the tests of the class, the notation table
        // included.
        if (qEnvironmentVariableIsEmpty("HW_PRIVATE_BUS"))
            QSKIP("needs its own session bus (run through dbus-run-session)");
    }

    void bindsPressesAndRebinds()
    {
        // A named connection of its own gives the fake a separate identity on the bus, so calls
        // and signals really cross it.
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake"));
        FakePortal portal(bus);
        // SubPath also sends calls on paths below this one to the fake, and that is how Close on a
        // session path arrives. The object is registered before the name, so whoever sees the
        // service can already call it.
        QVERIFY(bus.registerVirtualObject(kPath, &portal, QDBusConnection::SubPath));
        QVERIFY(bus.registerService(kService));

        PortalShortcuts shortcuts;
        QSignalSpy available(&shortcuts, &PortalShortcuts::availableChanged);
        QSignalSpy bound(&shortcuts, &PortalShortcuts::bound);
        QSignalSpy pressed(&shortcuts, &PortalShortcuts::activated);
        QVERIFY(!shortcuts.available());
        shortcuts.probe();
        QVERIFY(available.wait());
        QVERIFY(shortcuts.available());

        shortcuts.bind(QStringLiteral("Ctrl+Alt+P"));
        QVERIFY(bound.wait());
        QCOMPARE(bound.last().at(0).value<Platform::ShortcutResult>(), Platform::ShortcutRegistered);
        // The signal carries the combination as the user wrote it, while the portal was given the
        // converted notation.
        QCOMPARE(bound.last().at(1).toString(), QStringLiteral("Ctrl+Alt+P"));
        QCOMPARE(portal.triggers, QStringList{QStringLiteral("CTRL+ALT+p")});
        const QString first = portal.lastSession;

        // A press in our session reaches us; another program's session or shortcut does not.
        portal.press(QStringLiteral("/org/freedesktop/portal/desktop/session/other/x"), QStringLiteral("punch"));
        portal.press(first, QStringLiteral("other"));
        portal.press(first, QStringLiteral("punch"));
        // The two foreign presses were sent first and the bus keeps the order of one sender. Had
        // either been accepted, the count would exceed 1; the short wait after this catches a late
        // one.
        QVERIFY(pressed.wait());
        QTest::qWait(50);
        QCOMPARE(pressed.count(), 1);

        // A new combination closes the old session and binds in a new one.
        shortcuts.bind(QStringLiteral("Ctrl+Alt+T"));
        QVERIFY(bound.wait());
        QCOMPARE(bound.last().at(0).value<Platform::ShortcutResult>(), Platform::ShortcutRegistered);
        // Close is a message of its own and may arrive after the new binding is reported, so this
        // is polled.
        QTRY_COMPARE(portal.closed, QStringList{first});
        QCOMPARE(portal.sessions, 2);
        // The old session is dead for the program, so the count has to stay at 1. Nothing is
        // expected to arrive, so there is no signal to wait for, only time to let pass.
        portal.press(first, QStringLiteral("punch"));
        QTest::qWait(100);
        QCOMPARE(pressed.count(), 1);

        // The user says no in the desktop's dialog: declined, nothing pressed later.
        portal.bindAnswer = 1;
        shortcuts.bind(QStringLiteral("Ctrl+Alt+Y"));
        QVERIFY(bound.wait());
        QCOMPARE(bound.last().at(0).value<Platform::ShortcutResult>(), Platform::ShortcutDeclined);

        // Removing it closes the session without asking the portal anything else.
        const int callsBefore = portal.calls.size();
        shortcuts.bind(QString());
        // Read without waiting: removal has to report before bind() returns, or last() would still
        // show the refusal from before.
        QCOMPARE(bound.last().at(0).value<Platform::ShortcutResult>(), Platform::ShortcutRegistered);
        QCOMPARE(bound.last().at(1).toString(), QString());
        // Exactly one more call is allowed, which rules out a new session being created for the
        // empty combination.
        QTRY_COMPARE(portal.calls.size(), callsBefore + 1);
        QCOMPARE(portal.calls.last(), QStringLiteral("Close"));

        // A combination without a trigger notation never reaches the portal.
        shortcuts.bind(QStringLiteral("P"));
        QCOMPARE(bound.last().at(0).value<Platform::ShortcutResult>(), Platform::ShortcutInvalid);
        // The tests share one bus and run in the order written. The name has to be free again for
        // the last one, which expects no portal.
        bus.unregisterService(kService);
    }

    void lockAndSleepArriveFromTheBus()
    {
        // The screensaver on the session bus and logind on the system bus (the same bus here).
        QDBusConnection session = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("saver"));
        QDBusConnection system = QDBusConnection::connectToBus(QDBusConnection::SystemBus, QStringLiteral("logind"));
        // Each signal is sent from the connection that owns the service name, so a receiver that
        // filters by sender accepts it.
        QVERIFY(session.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
        QVERIFY(system.registerService(QStringLiteral("org.freedesktop.login1")));

        DesktopPlatform platform;
        QSignalSpy locked(&platform, &Platform::sessionLockChanged);
        QSignalSpy sleeping(&platform, &Platform::sleepChanged);
        platform.watchIdle(10);  // starts watching the desktop
        QTest::qWait(200);       // the match rules reach the bus

        QDBusMessage lock = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/ScreenSaver"),
                                                       QStringLiteral("org.freedesktop.ScreenSaver"),
                                                       QStringLiteral("ActiveChanged"));
        lock << true;
        session.send(lock);
        QVERIFY(locked.wait());
        QCOMPARE(locked.last().at(0).toBool(), true);

        // logind sends this signal twice, with true before the machine sleeps and false after it
        // wakes, and both have to come through unchanged.
        for (bool before : {true, false}) {
            QDBusMessage sleep = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                            QStringLiteral("org.freedesktop.login1.Manager"),
                                                            QStringLiteral("PrepareForSleep"));
            sleep << before;
            system.send(sleep);
            QVERIFY(sleeping.wait());
            QCOMPARE(sleeping.last().at(0).toBool(), before);
        }
        session.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
        system.unregisterService(QStringLiteral("org.freedesktop.login1"));
    }

    void withoutPortalNothingIsOffered()
    {
        PortalShortcuts shortcuts;
        QSignalSpy available(&shortcuts, &PortalShortcuts::availableChanged);
        QSignalSpy bound(&shortcuts, &PortalShortcuts::bound);
        shortcuts.probe();
        // The wait is expected to run out: without an owner of the portal's name, availability
        // must not be announced.
        QVERIFY(!available.wait(500));
        shortcuts.bind(QStringLiteral("Ctrl+Alt+P"));
        QCOMPARE(bound.last().at(0).value<Platform::ShortcutResult>(), Platform::ShortcutNotOffered);
    }
#endif
};

int main(int argc, char *argv[])
{
#if defined(HW_HAVE_DBUS)
    // Our own session bus, so the fake portal owns the portal's name and nothing real answers.
    if (qEnvironmentVariableIsEmpty("HW_PRIVATE_BUS") && access("/usr/bin/dbus-run-session", X_OK) == 0) {
        // Set before the exec because the new program inherits the environment. The first variable
        // also keeps the second run from starting yet another bus.
        qputenv("HW_PRIVATE_BUS", "1");
        qputenv("HW_USE_SESSION_AS_SYSTEM_BUS", "1");
        // Builds "dbus-run-session -- program arguments", so the options given to the test reach
        // the second run unchanged. The "--" keeps them from being read as options of
        // dbus-run-session.
        std::vector<char *> args{const_cast<char *>("dbus-run-session"), const_cast<char *>("--")};
        for (int i = 0; i < argc; ++i)
            args.push_back(argv[i]);
        // execv finds the end of the list by this null pointer.
        args.push_back(nullptr);
        // On success this does not return: the process is replaced and main() starts again from
        // the top inside the new bus.
        execv("/usr/bin/dbus-run-session", args.data());
    }
    // Points the system bus at the private session bus. This has to happen before the first
    // connection to the system bus, since the address is read when connecting.
    if (!qEnvironmentVariableIsEmpty("HW_USE_SESSION_AS_SYSTEM_BUS"))
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", qgetenv("DBUS_SESSION_BUS_ADDRESS"));
#endif
    QApplication app(argc, argv);
    TestPortalShortcuts test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_portal_shortcuts.moc"
