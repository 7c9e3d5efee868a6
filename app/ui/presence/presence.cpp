/*
 * Keeps the tray icon in step with the running timer, and turns menu choices and the global
 * shortcut into punches. load() builds the tooltip and menu from the store and passes them on only
 * when they differ from what is shown; a ticker repeats this while an entry runs. The platform's
 * signals come back through trigger() and togglePunch(), which share punchIn() and punchOut().
 * keepRunningOnClose() relies on m_trayShown, and so on the outcome of the last load().
 */
#include "ui/presence/presence.h"

#include "core/clock.h"
#include "core/units.h"
#include "services/platform.h"

#include <QTimer>

namespace {
// menu() appends an entry's id to this prefix and trigger() cuts it off again: "punch-in:42"
// becomes punchIn(42).
const QString kPunchIn = QStringLiteral("punch-in:");
}  // namespace

PresenceModel::PresenceModel(AppState *state, Platform *platform, QObject *parent) : ViewModel(parent)
{
    // The tooltip's elapsed time is in minutes: twice a minute is enough.
    m_ticker = new QTimer(this);
    m_ticker->setInterval(30 * 1000);
    connect(m_ticker, &QTimer::timeout, this, &PresenceModel::refresh);
    // The ticker must exist by now, since load() starts and stops it. With the state set first,
    // setPlatform() can register the shortcut and refresh at once.
    setState(state);
    setPlatform(platform);
}

void PresenceModel::setPlatform(Platform *platform)
{
    if (platform == m_platform)
        return;
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_platform = platform;
    // Nothing has been sent to the new platform yet; forgetting the last tray makes the next
    // load() send it in full.
    m_trayShown = false;
    m_lastTray.clear();
    if (platform) {
        m_connections << connect(platform, &Platform::trayItemTriggered, this, &PresenceModel::trigger);
        m_connections << connect(platform, &Platform::trayActivated, this, &PresenceModel::showWindow);
        m_connections << connect(platform, &Platform::globalShortcutPressed, this, &PresenceModel::togglePunch);
        m_connections << connect(platform, &Platform::offersChanged, this, [this] {
            registerShortcut();
            refresh();
        });
        registerShortcut();
    }
    emit platformChanged();
    if (state())
        refresh();
}

void PresenceModel::registerShortcut()
{
    // The stored combination, once per run (and again when the system starts offering them);
    // a refusal at start-up is only logged: Settings says so when the user looks.
    if (state() && m_platform && m_platform->globalShortcutOffered() && !m_registeredShortcut) {
        // Set whatever the outcome, or each notified() would register the shortcut again.
        m_registeredShortcut = true;
        m_platform->setGlobalShortcut(shortcut(state()->repo()));
    }
}

bool PresenceModel::trayOn(const Repo &repo)
{
    return repo.get(settings::Tray);
}

QString PresenceModel::shortcut(const Repo &repo)
{
    return repo.get(settings::GlobalShortcut).trimmed();
}

// Task "Draft" in a project labelled "Site" gives "Draft · Site". If the project is gone or the
// task is empty, the other part stands alone; with neither it is "(no task)".
QString PresenceModel::caption(const Entry &entry) const
{
    const std::optional<Project> project = state()->repo().project(entry.projectId);
    const QString label = project ? project->label() : QString();
    if (entry.task.isEmpty())
        return label.isEmpty() ? QStringLiteral("(no task)") : label;
    return label.isEmpty() ? entry.task : entry.task + QStringLiteral(" · ") + label;
}

QList<TrayItem> PresenceModel::menu(const std::optional<Entry> &running) const
{
    QList<TrayItem> items;
    if (running) {
        items.append({QStringLiteral("punch-out"), QStringLiteral("Punch out")});
    } else {
        // Punching in is offered only while nothing runs. The first line alone carries the words
        // "Punch in: ", the others just their caption.
        const QList<Entry> recent = state()->repo().recentTasks();
        for (qsizetype i = 0; i < recent.size(); ++i)
            items.append({kPunchIn + QString::number(recent[i].id),
                          (i == 0 ? QStringLiteral("Punch in: ") : QString()) + caption(recent[i])});
    }
    // The flag is worked out before this line is added: it is false only when there is neither a
    // running entry nor a recent task.
    items.append({QStringLiteral("open"), QStringLiteral("Open Hourwell"), !items.isEmpty()});
    items.append({QStringLiteral("quit"), QStringLiteral("Quit")});
    return items;
}

void PresenceModel::load()
{
    if (!state() || !m_platform)
        return;
    const std::optional<Entry> running = state()->repo().running();
    const bool visible = trayOn(state()->repo()) && m_platform->trayOffered();
    // Elapsed time is shown only for a running entry under a visible icon, so otherwise there is
    // nothing to tick for. Calling start() on an active ticker begins its 30 seconds anew.
    running && visible ? m_ticker->start() : m_ticker->stop();
    if (!visible) {
        if (m_trayShown)
            m_platform->setTray(false, false, QString(), {});
        m_trayShown = false;
        m_lastTray.clear();
        return;
    }
    QString tooltip = QStringLiteral("Hourwell");
    if (running)
        tooltip += QLatin1Char('\n') + caption(*running) + QLatin1Char('\n')
                   + fmtHuman(running->minutesAt(Clock::now()));
    const QList<TrayItem> items = menu(running);
    // The control characters keep neighbouring ids and texts from running together into an equal
    // key. The running state needs no part of its own, because the "punch-out" id is in the menu
    // exactly when an entry runs.
    QString key = tooltip;
    for (const TrayItem &i : items)
        key += QLatin1Char('\x1f') + i.id + QLatin1Char('\x1e') + i.text;
    if (m_trayShown && key == m_lastTray)
        return;
    m_platform->setTray(true, running.has_value(), tooltip, items);
    m_trayShown = true;
    m_lastTray = key;
}

// The old entry serves as a pattern for project and task. It may have been deleted since the menu
// was built; then nothing is punched in.
void PresenceModel::punchIn(qint64 entryId)
{
    AppState *st = state();
    st->attempt(QStringLiteral("Couldn\u2019t punch in."), [&] {
        const std::optional<Entry> entry = st->repo().entry(entryId);
        if (!entry)
            return;
        st->repo().punchIn(entry->projectId, entry->task);
    });
    st->notify();
}

void PresenceModel::punchOut()
{
    AppState *st = state();
    st->attempt(QStringLiteral("Couldn\u2019t punch out."), [&] {
        const AppState::PunchOut result = st->punchOut();
        if (result.message)
            st->toast(*result.message);
    });
}

void PresenceModel::trigger(const QString &id)
{
    // The ids are those built in menu(); an unknown one does nothing.
    if (!state())
        return;
    if (id == QLatin1String("punch-out"))
        punchOut();
    else if (id.startsWith(kPunchIn))
        punchIn(id.mid(kPunchIn.size()).toLongLong());
    else if (id == QLatin1String("open"))
        emit showWindow();
    else if (id == QLatin1String("quit"))
        emit quitRequested();
}

void PresenceModel::togglePunch()
{
    if (!state())
        return;
    AppState *st = state();
    std::optional<Entry> running;
    QList<Entry> recent;
    // Both reads must succeed before anything is punched. Otherwise a failed read would look like
    // a stopped timer and lead to punching in.
    if (!act(QStringLiteral("Couldn\u2019t read the timer."), [&] {
            running = st->repo().running();
            if (!running)
                recent = st->repo().recentTasks();
        }))
        return;
    if (running) {
        punchOut();
        if (m_platform)
            m_platform->showNotification(QStringLiteral("Hourwell"), QStringLiteral("Punched out."));
        return;
    }
    if (recent.isEmpty()) {
        // Nothing to punch in on yet: the window is where a first task is started.
        emit showWindow();
        return;
    }
    // The same task that the first line of the tray menu offers.
    punchIn(recent.first().id);
    if (m_platform)
        m_platform->showNotification(QStringLiteral("Hourwell"), QStringLiteral("Punched in: ") + caption(recent.first()));
}

bool PresenceModel::keepRunningOnClose()
{
    // Without an icon there would be no tray menu to reopen the window from, so it closes
    // normally.
    if (!state() || !m_trayShown)
        return false;
    bool running = false;
    // When the store can't say, the window closes as usual rather than hiding a stopped timer.
    act(QStringLiteral("Couldn\u2019t read the timer."), [&] { running = state()->repo().running().has_value(); });
    if (!running)
        return false;
    // The flag lives in memory only, so a new run of the program tells the user once more.
    if (!m_toldAboutTray && m_platform) {
        m_toldAboutTray = true;
        m_platform->showNotification(QStringLiteral("Hourwell is still running"),
                                     QStringLiteral("The timer runs on. Punch out or quit from the icon in the tray."));
    }
    return true;
}
