/*
 * Turns the store's projects, entries and week grid into the texts and rows of the day screen, and
 * keeps the clock moving between reads. load() computes everything from one reading of the time,
 * updates the child models and signals only what differs from before. While an entry runs, tick()
 * moves the clock alone until m_validUntilMs and then refreshes. Punching in or restarting writes
 * to the store and then notifies the state; a notification seeds the project choice before it
 * refreshes.
 */
#include "ui/track/today.h"

#include "core/clock.h"
#include "core/units.h"
#include "ui/track/entry_dialog.h"
#include "ui/track/running_bar.h"
#include "ui/track/track_util.h"

#include <QHash>
#include <QTimer>

namespace {

const QString kNoTask = QStringLiteral("(no task)");
const QString kDot = QStringLiteral(" · ");

QString taskOrPlaceholder(const QString &task)
{
    return task.isEmpty() ? kNoTask : task;
}

// The text of an entry's time stamp: "09:05", or "--:--" for an instant there is not.
QString stampText(const std::optional<QDateTime> &at)
{
    return at ? fmtDate(*at, DatePattern::HourMinute) : QStringLiteral("--:--");
}

QStringList nonEmpty(QStringList parts)
{
    // An entry without a project has an empty label; dropping it avoids a doubled comma, so
    // "Logo", "" and "1:30" are later joined as "Logo, 1:30".
    parts.removeIf([](const QString &part) { return part.isEmpty(); });
    return parts;
}

}  // namespace

TodayModel::TodayModel(AppState *state, QObject *parent)
    : ViewModel(parent),
      m_projects(new OptionsModel(this)),
      m_recent(new RecentTasksModel(this)),
      m_entries(new TodayEntriesModel(this))
{
    // The child models must exist by now, since load() updates them without a null check.
    setState(state);
}

TodayModel::~TodayModel() = default;

void TodayModel::setTask(const QString &task)
{
    if (m_task == task)
        return;
    m_task = task;
    emit taskChanged();
}

void TodayModel::notified()
{
    // Seeding comes first so that the refresh checks the remembered project against the store's
    // list and drops it if it is gone.
    seedProject();
    refresh();
}

void TodayModel::seedProject()
{
    if (m_selected || !state())
        return;
    // A remembered project that no longer exists counts as none.
    m_selected = state()->repo().lastProject();
    // load() takes its snapshot after this point and would not see the new choice as a change, so
    // it is announced here.
    if (m_selected)
        emit changed();
}

void TodayModel::updateTicker()
{
    if (m_running && !m_ticker) {
        m_ticker = new QTimer(this);
        m_ticker->setTimerType(Qt::PreciseTimer);
        connect(m_ticker, &QTimer::timeout, this, &TodayModel::tick);
        scheduleTick();
    } else if (!m_running && m_ticker) {
        delete m_ticker;
        m_ticker = nullptr;
    }
}

// The next tick falls when the clock's seconds turn, the same moment as the running bar's.
void TodayModel::scheduleTick()
{
    // The refresh in tick() may have found nothing running and removed the ticker, hence the test.
    if (m_ticker)
        m_ticker->start(track::msToNextSecond(m_runningStartMs));
}

void TodayModel::tick()
{
    const qint64 nowMs = Clock::now().toMSecsSinceEpoch();
    // A time before the last read means the system clock was set back, so the figures can no
    // longer be relied on and are read again.
    if (stale() || nowMs < m_readMs || nowMs >= m_validUntilMs) {
        refresh();
    } else if (const QString clock = fmtClock((nowMs - m_runningStartMs) / 1000); clock != m_clock) {
        m_clock = clock;
        emit clockChanged();
    }
    scheduleTick();
}

QVariantList TodayModel::shown() const
{
    // A figure announced by changed must be in this list, or follow from one that is, for a
    // refresh to report it. canPunchIn follows selectedProject and ticking follows m_running; the
    // clock has its own signal.
    return {m_title, m_weekText, m_running, m_runningTask, m_runningCaption, m_totals, hasProjects(),
            selectedProject(), projectIndex(), showRecent()};
}

void TodayModel::load()
{
    if (!state())
        return;
    Repo &repo = state()->repo();
    const QDateTime now = Clock::now();
    const QDateTime today = dayOf(now);
    // What is shown now, to tell the view only of what changes.
    const QVariantList before = shown();
    const QString clockBefore = m_clock;

    const QList<Project> projects = repo.projects();
    // The pointers refer into the const list above, which outlives the map, so they stay valid for
    // the whole load.
    QHash<qint64, const Project *> byId;
    for (const Project &p : projects)
        byId.insert(p.id, &p);
    if (m_selected && !byId.contains(*m_selected))
        m_selected.reset();  // gone with a restore: nothing to punch into
    const std::optional<Entry> running = repo.running();
    const QDateTime tomorrow = addDays(today, 1);
    const QList<Entry> entries = repo.entriesBetween(today, tomorrow);

    m_title = fmtDate(now, DatePattern::DayLong);
    m_running = running.has_value();

    // Recent tasks are shown only while idle, so the ticking refresh skips their query.
    QList<RecentTasksModel::Row> recent;
    if (!m_running) {
        for (const Entry &e : repo.recentTasks()) {
            const Project *p = byId.value(e.projectId);
            // A task whose project is not in the list gets no row, as there is no label to show.
            if (!p)
                continue;
            recent.append({.title = taskOrPlaceholder(e.task),
                           .subtitle = p->label() + kDot + fmtHm(e.minutes.value_or(0)),
                           .tooltip = QStringLiteral("Start ") + e.task,
                           .projectId = e.projectId,
                           .task = e.task});
        }
    }

    if (running) {
        const Project *p = byId.value(running->projectId);
        m_runningStartMs = running->start.toMSecsSinceEpoch();
        m_readMs = now.toMSecsSinceEpoch();
        // Every figure but the clock holds until the entry's whole minutes (truncated towards
        // zero, as Entry::minutesAt counts them) next change, or the day does.
        const qint64 elapsed = m_readMs - m_runningStartMs;
        const qint64 minutes = elapsed / 60000;
        // Read 150,000 ms after the start, two minutes are counted and the figures hold until
        // 180,000. With a start in the future, truncation changes the count one millisecond past
        // the minute: at -90,000 it is -1 and becomes 0 at -59,999, hence the + 1.
        const qint64 nextMinute = elapsed >= 0 ? m_runningStartMs + (minutes + 1) * 60000
                                               : m_runningStartMs + minutes * 60000 + 1;
        // Midnight can come first: an entry started at 23:58:30 and read at 23:59:40 has its next
        // minute at 00:00:30, but the day's figures end at 00:00.
        m_validUntilMs = std::min(nextMinute, tomorrow.toMSecsSinceEpoch());
        m_clock = fmtClock((m_readMs - m_runningStartMs) / 1000);
        m_runningTask = taskOrPlaceholder(running->task);
        // Without a project the caption is empty; one that is not billable shows its label alone.
        QStringList caption{p ? p->label() : QString()};
        if (p && p->billable)
            caption.append(fmtMoney(p->rateMinor, p->currency) + QStringLiteral("/h"));
        m_runningCaption = caption.join(kDot);
    } else {
        m_clock.clear();
        m_runningTask.clear();
        m_runningCaption.clear();
    }

    // Day totals: each entry's amount is rounded by itself; currencies in order of first use.
    int dayMinutes = 0;
    QList<QPair<QString, qint64>> amounts;
    QList<TodayEntriesModel::Row> rows;
    for (const Entry &e : entries) {
        const int minutes = e.minutesAt(now);
        dayMinutes += minutes;
        const Project *p = byId.value(e.projectId);
        // Time without a billable project still counts in the day's minutes but adds no amount.
        if (p && p->billable) {
            const qint64 amount = amountFor(minutes, p->rateMinor);
            // A linear search in a list keeps the order of first use, which a hash would lose:
            // entries in EUR, USD, EUR give two sums, EUR first.
            auto it = std::find_if(amounts.begin(), amounts.end(),
                                   [p](const auto &a) { return a.first == p->currency; });
            if (it == amounts.end())
                amounts.append({p->currency, amount});
            else
                it->second += amount;
        }
        rows.append({.entryId = e.id,
                     .start = stampText(e.start),
                     .end = e.running() ? QStringLiteral("running") : stampText(e.end()),
                     .running = e.running(),
                     .task = taskOrPlaceholder(e.task),
                     .label = p ? p->label() : QString(),
                     .invoiced = e.billed(),
                     .duration = fmtHm(minutes),
                     .openLabel = QStringLiteral("Edit entry ") + taskOrPlaceholder(e.task),
                     .spoken = nonEmpty({taskOrPlaceholder(e.task), p ? p->label() : QString(), fmtHm(minutes),
                                         e.running() ? QStringLiteral("running since ") + stampText(e.start)
                                                     : stampText(e.start) + QStringLiteral(" to ") + stampText(e.end())})
                                   .join(QStringLiteral(", "))});
    }
    QStringList totals{fmtHuman(dayMinutes)};
    for (const auto &a : amounts)
        totals.append(fmtMoney(a.second, a.first));
    m_totals = totals.join(kDot);

    int weekMinutes = 0;
    const WeekGrid grid = repo.weekGrid(weekStart(now));
    for (const QList<int> &days : grid)
        for (int m : days)
            weekMinutes += m;
    m_weekText = QStringLiteral("Week ") + fmtHuman(weekMinutes);

    // This needs the new m_running and m_runningStartMs, and must precede changed(), which also
    // announces ticking.
    updateTicker();

    // hasProjects, projectIndex and showRecent read these models, so they are updated before
    // shown() is compared below.
    m_projects->update(track::projectOptions(track::pickable(projects)));
    m_recent->update(recent);
    m_entries->update(rows);
    if (shown() != before)
        emit changed();
    if (m_clock != clockBefore)
        emit clockChanged();
}

void TodayModel::selectProject(qint64 projectId)
{
    // An empty choice differs from every id, so a first choice always gets through. The id is not
    // checked here; the next load() drops one that the store does not list.
    if (m_selected == projectId)
        return;
    m_selected = projectId;
    emit changed();
}

void TodayModel::punchIn()
{
    if (!m_selected || !state())
        return;
    const qint64 id = *m_selected;
    act(QStringLiteral("Couldn\u2019t punch in."), [&] {
        state()->repo().punchIn(id, m_task.trimmed());
        // The text is cleared only after the punch has returned, so one that throws leaves it in
        // place for another try.
        setTask(QString());
    });
    state()->notify();
}

void TodayModel::restart(qint64 projectId, const QString &task)
{
    if (!state())
        return;
    // The text goes back as stored, without the trimming that punchIn() does.
    act(QStringLiteral("Couldn\u2019t start the timer."), [&] { state()->repo().punchIn(projectId, task); });
    state()->notify();
}

void TodayModel::punchOut()
{
    if (!state())
        return;
    stopRunning(*state());
}

bool TodayModel::deleteEntry(qint64 entryId)
{
    if (!state())
        return false;
    // A dialog model that lives only for this call does the deletion, so the rules for gone or
    // invoiced entries and the undo stay in one place.
    EntryDialogModel entry(state(), entryId);
    return entry.remove();
}
