/*
 * Registers one global shortcut through the desktop portal over D-Bus. probe() finds out whether
 * the portal exists; after that bind() translates the keys, closes the previous session, opens a
 * new one and binds the shortcut in it. Both steps are asynchronous requests whose Response
 * signals run a stored callback, and the outcome leaves through bound(). Key presses come back as
 * Activated signals, matched against the open session. A build without D-Bus gets a small
 * replacement that offers nothing.
 */
#include "services/portal_shortcuts.h"

#include "core/log.h"

#include <QKeySequence>

#if defined(HW_HAVE_DBUS)
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <functional>
#endif

// Translates Qt's notation into the portal's: "Ctrl+Alt+P" becomes "CTRL+ALT+p". An empty result
// means the combination cannot be used, which bind() reports as invalid.
QString PortalShortcuts::portalTrigger(const QString &keys)
{
    const QKeySequence sequence = QKeySequence::fromString(keys, QKeySequence::PortableText);
    // An empty text has no combination and "Ctrl+K, Ctrl+C" has two; exactly one can be a trigger.
    if (sequence.count() != 1)
        return QString();
    const QKeyCombination combination = sequence[0];
    QStringList parts;
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    if (modifiers & Qt::ControlModifier)
        parts << QStringLiteral("CTRL");
    if (modifiers & Qt::AltModifier)
        parts << QStringLiteral("ALT");
    if (modifiers & Qt::ShiftModifier)
        parts << QStringLiteral("SHIFT");
    if (modifiers & Qt::MetaModifier)
        parts << QStringLiteral("LOGO");
    // The key by its X keysym name: letters in lower case, function keys and digits as they are.
    const Qt::Key key = combination.key();
    // Letters, digits and function keys are computed from their distance to the first of their
    // range: P is 15 after A, giving 'a' + 15 = 'p', and F12 is 11 after F1, giving 12. Other keys
    // leave the name empty.
    QString name;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        name = QChar(char16_t(u'a' + (key - Qt::Key_A)));
    else if (key >= Qt::Key_0 && key <= Qt::Key_9)
        name = QChar(char16_t(u'0' + (key - Qt::Key_0)));
    else if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        name = QStringLiteral("F%1").arg(int(key - Qt::Key_F1) + 1);
    else if (key == Qt::Key_Space)
        name = QStringLiteral("space");
    else if (key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Insert || key == Qt::Key_Pause)
        name = QKeySequence(key).toString(QKeySequence::PortableText);
    // A key without a modifier is refused too, so plain "F5" gives an empty result.
    if (name.isEmpty() || parts.isEmpty())
        return QString();
    parts << name;
    return parts.join(u'+');
}

#if defined(HW_HAVE_DBUS)

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kSession = QStringLiteral("org.freedesktop.portal.Session");
// Sent when binding, then looked for in the desktop's list and in each Activated signal, so all
// three must use this same id.
const QString kShortcutId = QStringLiteral("punch");

// One entry of the portal's a(sa{sv}) shortcut list.
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};
using PortalShortcutList = QList<PortalShortcut>;

// Writes the fields in the order the reading operator below takes them; the two must stay in step
// with the D-Bus signature.
QDBusArgument &operator<<(QDBusArgument &argument, const PortalShortcut &shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, PortalShortcut &shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

}  // namespace

// Lets the type travel in a QVariant. The macro must stand outside any namespace.
Q_DECLARE_METATYPE(PortalShortcut)

// The D-Bus side: a request is answered by a Response signal on its own object, whose path we
// predict from our unique name and a token, and listen on before calling.
struct PortalShortcuts::Bus : QObject {
    Q_OBJECT

public:
    explicit Bus(PortalShortcuts *owner) : owner(owner), connection(QDBusConnection::sessionBus())
    {
        // Must happen before a list is sent or read: Qt marshals custom types only once they are
        // registered.
        qDBusRegisterMetaType<PortalShortcut>();
        qDBusRegisterMetaType<PortalShortcutList>();
    }

    PortalShortcuts *owner;
    QDBusConnection connection;
    QString session;  // the open session's object path
    QString awaited;  // the request whose Response comes next
    std::function<void(uint, const QVariantMap &)> onResponse;
    quint64 tokens = 0;
    // For example, if a second bind() raises this to 2 while the first call is still pending, the
    // first one's late reply carries 1 and is ignored.
    quint64 generation = 0;  // a newer bind() makes older answers moot

    QString newToken() { return QStringLiteral("hourwell%1").arg(++tokens); }

    QString requestPath(const QString &token) const
    {
        // The unique name ":1.42" loses its colon and becomes "1_42", since an object path allows
        // no dots. The path then ends in "/request/1_42/" and the token.
        QString sender = connection.baseService().mid(1);
        sender.replace(u'.', u'_');
        return kPath + QStringLiteral("/request/") + sender + u'/' + token;
    }

    // One request is awaited at a time; a new one drops the previous subscription and its
    // callback.
    void await(const QString &path, std::function<void(uint, const QVariantMap &)> then)
    {
        stopAwaiting();
        awaited = path;
        onResponse = std::move(then);
        connection.connect(kService, path, kRequest, QStringLiteral("Response"), this, SLOT(response(QDBusMessage)));
    }

    void stopAwaiting()
    {
        if (!awaited.isEmpty())
            connection.disconnect(kService, awaited, kRequest, QStringLiteral("Response"), this,
                                  SLOT(response(QDBusMessage)));
        awaited.clear();
        onResponse = nullptr;
    }

    // Calls `method` expecting a request handle; a failed call ends the bind as not offered.
    void request(const QString &method, const QList<QVariant> &arguments, const QString &keys, quint64 gen)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
        call.setArguments(arguments);
        auto *watcher = new QDBusPendingCallWatcher(connection.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, keys, gen, method] {
            // Deleted later, because the watcher is still emitting the signal this runs in.
            watcher->deleteLater();
            QDBusPendingReply<QDBusObjectPath> reply = *watcher;
            // Checked before the error, so the failure of an outdated call cannot end a newer
            // bind.
            if (gen != generation)
                return;
            if (reply.isError()) {
                qCInfo(lcPlatform).noquote() << "global shortcuts portal:" << method << reply.error().message();
                stopAwaiting();
                emit owner->bound(Platform::ShortcutNotOffered, keys);
                return;
            }
            // Portals older than the handle_token convention answer on a path of their choosing.
            const QString path = reply.value().path();
            if (path != awaited && !awaited.isEmpty()) {
                // Taken out first, because await() calls stopAwaiting(), which would clear the
                // callback before it could be stored for the new path.
                auto then = std::move(onResponse);
                await(path, std::move(then));
            }
        });
    }

    // Closing the session releases the shortcut bound in it. The call waits for no reply, and the
    // cleared path makes activated() ignore presses still under way.
    void closeSession()
    {
        if (session.isEmpty())
            return;
        QDBusMessage close = QDBusMessage::createMethodCall(kService, session, kSession, QStringLiteral("Close"));
        connection.call(close, QDBus::NoBlock);
        session.clear();
    }

    void bind(const QString &keys, const QString &trigger)
    {
        // Raised before anything else, so replies to calls from earlier binds are outdated from
        // here on.
        const quint64 gen = ++generation;
        stopAwaiting();
        closeSession();
        // The shortcut went with its session above, so removing it is already complete.
        if (keys.isEmpty()) {
            emit owner->bound(Platform::ShortcutRegistered, keys);
            return;
        }
        // Two tokens, as one names the request's object and the other the session.
        const QString requestToken = newToken();
        const QString sessionToken = newToken();
        await(requestPath(requestToken), [this, keys, trigger, gen](uint code, const QVariantMap &results) {
            // The handle is accepted both as an object path and as a plain string.
            QVariant handle = results.value(QStringLiteral("session_handle"));
            if (handle.canConvert<QDBusObjectPath>() && handle.userType() == qMetaTypeId<QDBusObjectPath>())
                session = handle.value<QDBusObjectPath>().path();
            else
                session = handle.toString();
            // Code 1 means the user declined; other non-zero codes, and success without a session,
            // count as not offered.
            if (code != 0 || session.isEmpty()) {
                emit owner->bound(code == 1 ? Platform::ShortcutDeclined : Platform::ShortcutNotOffered, keys);
                return;
            }
            bindShortcut(keys, trigger, gen);
        });
        const QVariantMap options{{QStringLiteral("handle_token"), requestToken},
                                  {QStringLiteral("session_handle_token"), sessionToken}};
        request(QStringLiteral("CreateSession"), {options}, keys, gen);
    }

    void bindShortcut(const QString &keys, const QString &trigger, quint64 gen)
    {
        // The second step has its own token, and so its own Response path, but keeps the
        // generation of the bind it belongs to.
        const QString token = newToken();
        await(requestPath(token), [this, keys](uint code, const QVariantMap &results) {
            if (code != 0) {
                emit owner->bound(code == 1 ? Platform::ShortcutDeclined : Platform::ShortcutNotOffered, keys);
                return;
            }
            // The desktop lists what it bound; a list without ours means it kept the key for
            // something else.
            const QVariant listed = results.value(QStringLiteral("shortcuts"));
            // The nested list arrives still packed as a QDBusArgument and has to be unpacked here.
            // When there is no such list, code 0 alone counts as success.
            if (listed.canConvert<QDBusArgument>()) {
                const auto shortcuts = qdbus_cast<PortalShortcutList>(listed.value<QDBusArgument>());
                const bool ours = std::any_of(shortcuts.begin(), shortcuts.end(),
                                              [](const PortalShortcut &s) { return s.id == kShortcutId; });
                if (!ours) {
                    emit owner->bound(Platform::ShortcutTaken, keys);
                    return;
                }
            }
            emit owner->bound(Platform::ShortcutRegistered, keys);
        });
        const PortalShortcutList shortcuts{
            {kShortcutId,
             {{QStringLiteral("description"), QStringLiteral("Punch in on the last task, or punch out")},
              {QStringLiteral("preferred_trigger"), trigger}}}};
        const QVariantMap options{{QStringLiteral("handle_token"), token}};
        request(QStringLiteral("BindShortcuts"),
                {QVariant::fromValue(QDBusObjectPath(session)), QVariant::fromValue(shortcuts), QString(), options},
                keys, gen);
    }

public slots:
    void response(const QDBusMessage &message)
    {
        // Ignores a Response from a request that has been given up, which may already have been
        // queued.
        if (message.path() != awaited || !onResponse)
            return;
        // The waiting ends before the callback runs, because the callback may start the next wait,
        // as CreateSession's does through bindShortcut(). Clearing afterwards would erase that new
        // wait.
        auto then = std::move(onResponse);
        stopAwaiting();
        const QList<QVariant> arguments = message.arguments();
        const uint code = arguments.value(0).toUInt();
        QVariantMap results;
        if (arguments.value(1).canConvert<QDBusArgument>())
            results = qdbus_cast<QVariantMap>(arguments.value(1).value<QDBusArgument>());
        then(code, results);
    }

    void activated(const QDBusMessage &message)
    {
        const QList<QVariant> arguments = message.arguments();
        // The signal is subscribed for the portal as a whole, so presses for another session or id
        // are filtered out here.
        if (session.isEmpty() || arguments.value(0).value<QDBusObjectPath>().path() != session
            || arguments.value(1).toString() != kShortcutId)
            return;
        emit owner->activated();
    }
};

PortalShortcuts::PortalShortcuts(QObject *parent) : QObject(parent), m_bus(std::make_unique<Bus>(this)) {}

PortalShortcuts::~PortalShortcuts()
{
    // The body runs while `m_bus` still exists, so the desktop is told to release the shortcut
    // before the connection object goes.
    m_bus->closeSession();
}

void PortalShortcuts::probe()
{
    // Without a session bus the portal stays unavailable, and bind() answers by itself.
    if (!m_bus->connection.isConnected())
        return;
    m_bus->connection.connect(kService, kPath, kInterface, QStringLiteral("Activated"), m_bus.get(),
                              SLOT(activated(QDBusMessage)));
    // Reading the interface's version serves as the test that it exists: an error leaves the
    // portal unavailable, and the number itself is not used.
    QDBusMessage get = QDBusMessage::createMethodCall(kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << kInterface << QStringLiteral("version");
    auto *watcher = new QDBusPendingCallWatcher(m_bus->connection.asyncCall(get), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        // A repeated probe() does not announce the portal again.
        if (watcher->isError() || m_available)
            return;
        m_available = true;
        emit availableChanged();
    });
}

void PortalShortcuts::bind(const QString &keys)
{
    const QString trigger = keys.isEmpty() ? QString() : portalTrigger(keys);
    // Checked before availability, so an unusable combination is reported as invalid even where
    // there is no portal. An empty text skips this check, as it asks for removal.
    if (!keys.isEmpty() && trigger.isEmpty()) {
        emit bound(Platform::ShortcutInvalid, keys);
        return;
    }
    if (!m_available) {
        emit bound(keys.isEmpty() ? Platform::ShortcutRegistered : Platform::ShortcutNotOffered, keys);
        return;
    }
    m_bus->bind(keys, trigger);
}

#include "portal_shortcuts.moc"

#else

// Empty but complete, so that the owning pointer to it can be destroyed.
struct PortalShortcuts::Bus {};

PortalShortcuts::PortalShortcuts(QObject *parent) : QObject(parent) {}
PortalShortcuts::~PortalShortcuts() = default;
void PortalShortcuts::probe() {}

// Answers before returning. Keys are not translated here, so an unusable combination is reported
// as not offered, not as invalid.
void PortalShortcuts::bind(const QString &keys)
{
    emit bound(keys.isEmpty() ? Platform::ShortcutRegistered : Platform::ShortcutNotOffered, keys);
}

#endif
