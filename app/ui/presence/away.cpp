/*
 * Notices time spent away from a running timer and asks what to do with it. Platform signals feed
 * began() and ended(); once the last condition is over, consider() queues the stretch as a Period.
 * keep(), discardAndContinue() and discardAndStop() answer the head of that queue, and answered()
 * announces the next. checkAtStart() raises the same kind of question for a timer left running
 * while the program was closed. load() drops questions whose entry is not the running one, which
 * makes the order of notify() and changes to the queue matter.
 */
#include "ui/presence/away.h"

#include "core/clock.h"
#include "core/units.h"
#include "services/platform.h"

#include <QCoreApplication>

namespace {

constexpr qint64 kMinuteMs = 60 * 1000;

QString timeText(const QDateTime &at, bool withDay)
{
    const QString time = fmtDate(at, DatePattern::HourMinute);
    return withDay ? fmtDate(at, DatePattern::WeekdayShort) + QLatin1Char(' ') + time : time;
}

}  // namespace

AwayModel::AwayModel(AppState *state, Platform *platform, QObject *parent) : ViewModel(parent)
{
    // The start-up flag needs to know when the program last ran.
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &AwayModel::rememberLastSeen);
    // The platform comes first: with no state yet, setPlatform() skips its refresh, and the idle
    // watch is set once the state is there.
    setPlatform(platform);
    setState(state);
}

void AwayModel::setPlatform(Platform *platform)
{
    if (platform == m_platform)
        return;
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    // The old platform is told to stop before it is let go. With m_watching back at 0, the next
    // load() sees a difference and starts the watch on the new one.
    if (m_platform && m_watching)
        m_platform->watchIdle(0);
    m_watching = 0;
    m_platform = platform;
    if (platform) {
        // Idle is reported after the fact, so its start is counted back: 900000 ms reported at
        // 10:15 began at 10:00.
        m_connections << connect(platform, &Platform::idleStarted, this,
                                 [this](qint64 idleMs) { began(Idle, Clock::now().addMSecs(-idleMs)); });
        m_connections << connect(platform, &Platform::idleEnded, this,
                                 [this](qint64 idleMs) { ended(Idle, Clock::now().addMSecs(-idleMs)); });
        m_connections << connect(platform, &Platform::sessionLockChanged, this, [this](bool locked) {
            locked ? began(Locked, Clock::now()) : ended(Locked, Clock::now());
        });
        m_connections << connect(platform, &Platform::sleepChanged, this, [this](bool asleep) {
            asleep ? began(Asleep, Clock::now()) : ended(Asleep, Clock::now());
        });
    }
    emit platformChanged();
    if (state())
        refresh();
}

int AwayModel::awayMinutes(const Repo &repo)
{
    const qint64 minutes = repo.get(settings::AwayMinutes);
    // 0 is kept and turns the questions off. A negative value, or one that does not survive the
    // trip through int, gives the default.
    return minutes >= 0 && minutes == int(minutes) ? int(minutes) : kDefaultMinutes;
}

void AwayModel::notified()
{
    if (!m_checkedStart && state()) {
        // Set before the call, so a notice arriving during the check cannot run it twice.
        m_checkedStart = true;
        checkAtStart();
    }
    refresh();
}

void AwayModel::load()
{
    std::optional<Entry> running;
    int minutes = 0;
    if (state()) {
        running = state()->repo().running();
        minutes = awayMinutes(state()->repo());
    }
    // Idle is watched only while a timer runs: away time matters only then.
    const int watch = running ? minutes : 0;
    // The platform is called only when the minutes differ, so repeated refreshes don't restart a
    // watch that is under way.
    if (m_platform && watch != m_watching) {
        m_platform->watchIdle(watch);
        m_watching = watch;
        if (!watch)
            m_since[Idle].reset();  // no end will be reported for a watch that stopped
    }
    // A question about an entry that no longer runs (punched out, changed by hand) is moot.
    const qsizetype before = m_pending.size();
    m_pending.removeIf([&](const Period &p) { return !running || p.entryId != running->id; });
    if (m_pending.size() != before)
        emit changed();
}

void AwayModel::began(Condition c, const QDateTime &since)
{
    // A repeated report keeps the earlier beginning.
    if (m_since[c])
        return;
    // Idle reported after a wake-up counts from the last input, which may lie before the
    // return just reported; that stretch was asked about already.
    m_since[c] = m_lastReturn.isValid() && since < m_lastReturn ? m_lastReturn : since;
}

void AwayModel::ended(Condition c, const QDateTime &at)
{
    if (!m_since[c])
        return;
    // Away from the first condition that began until the last one ended.
    std::optional<QDateTime> from;
    for (const auto &s : m_since)
        if (s && (!from || *s < *from))
            from = s;
    // The start has to be read before this reset: with one condition left, the loop would find
    // nothing and *from would be empty.
    m_since[c].reset();
    const bool stillAway = std::any_of(std::begin(m_since), std::end(m_since), [](const auto &s) { return s.has_value(); });
    if (stillAway)
        return;
    // An end reported earlier than the start gives an empty stretch, not a backward one;
    // consider() then drops it.
    const QDateTime to = std::max(at, *from);
    m_lastReturn = to;
    // A setting of 0 silences locking and sleep too, not just idle.
    if (state() && awayMinutes(state()->repo()) > 0)
        consider(*from, to);
}

void AwayModel::consider(QDateTime from, const QDateTime &to, bool sinceStart)
{
    if (!state())
        return;
    const std::optional<Entry> running = state()->repo().running();
    if (!running)
        return;
    if (from < running->start) {
        // Time before the timer started is not its own: away from 9:50 with a start at 10:00
        // counts from 10:00.
        from = running->start;
    }
    // Tested after the clipping above, so a stretch that ended before the timer started comes out
    // negative and is dropped too.
    if (from.msecsTo(to) < kMinuteMs)
        return;  // nothing a whole-minute entry would lose
    // Back-to-back or overlapping stretches of one entry are one question.
    if (!m_pending.isEmpty() && m_pending.last().entryId == running->id && from <= m_pending.last().to) {
        // 10:00 to 10:30 followed by 10:30 to 10:40 becomes 10:00 to 10:40, without a second
        // notification.
        m_pending.last().to = std::max(m_pending.last().to, to);
        emit changed();
        return;
    }
    const bool first = m_pending.isEmpty();
    m_pending.append({running->id, from, to, sinceStart});
    emit changed();
    // Only a question that opens the queue is announced here; later ones wait until answered()
    // brings them to the head.
    if (first) {
        if (m_platform)
            m_platform->showNotification(QStringLiteral("Hourwell"), question());
        emit questionOpened();
    }
}

void AwayModel::checkAtStart()
{
    const std::optional<Entry> running = state()->repo().running();
    if (!running)
        return;
    const QDateTime now = Clock::now();
    // A timer started today that has not passed kLongRunMs raises no question.
    if (dayOf(running->start) == dayOf(now) && running->start.msecsTo(now) <= kLongRunMs)
        return;
    // The user was last seen when the program last quit, if that was after the start.
    const std::optional<qint64> seenMs = state()->repo().stored(settings::LastSeenMs);
    const QDateTime seen = seenMs ? QDateTime::fromMSecsSinceEpoch(*seenMs) : QDateTime();
    // The last quit helps only if it lies between the start and now. Otherwise the whole run is in
    // question, and sinceStart changes the wording to say so.
    if (seen.isValid() && seen > running->start && seen < now)
        consider(seen, now);
    else
        consider(running->start, now, true);
}

void AwayModel::rememberLastSeen()
{
    if (!state())
        return;
    state()->attempt(QStringLiteral("Couldn\u2019t note when Hourwell closed."), [this] {
        state()->repo().set(settings::LastSeenMs, Clock::now().toMSecsSinceEpoch());
    });
}

QString AwayModel::lengthText(qint64 ms)
{
    // Rounded down to whole minutes: 5400000 ms is 90 and reads "1 h 30 min", 7200000 ms reads "2
    // h".
    const qint64 minutes = ms / kMinuteMs;
    if (minutes < 60)
        return QStringLiteral("%1 min").arg(minutes);
    if (minutes % 60 == 0)
        return QStringLiteral("%1 h").arg(minutes / 60);
    return QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60);
}

QString AwayModel::question() const
{
    if (m_pending.isEmpty())
        return QString();
    const Period &p = m_pending.first();
    // Both ends get their weekday when the stretch crosses into another day, as the times alone
    // would mislead.
    const bool withDay = dayOf(p.from) != dayOf(p.to);
    const QString length = lengthText(p.from.msecsTo(p.to));
    if (p.sinceStart)
        return QStringLiteral("The timer has run since %1 (%2)").arg(timeText(p.from, true), length);
    return QStringLiteral("You were away %1 \u2013 %2 (%3)").arg(timeText(p.from, withDay), timeText(p.to, withDay), length);
}

QString AwayModel::stopText() const
{
    if (m_pending.isEmpty())
        return QString();
    const Period &p = m_pending.first();
    return QStringLiteral("Discard it and stop at %1").arg(timeText(p.from, p.sinceStart || dayOf(p.from) != dayOf(p.to)));
}

std::optional<AwayModel::Period> AwayModel::takeHead()
{
    if (m_pending.isEmpty())
        return std::nullopt;
    return m_pending.takeFirst();
}

void AwayModel::answered()
{
    emit changed();
    if (!m_pending.isEmpty() && m_platform)
        m_platform->showNotification(QStringLiteral("Hourwell"), question());
}

void AwayModel::keep()
{
    // Only the question goes; the entry is left as it is.
    if (takeHead())
        answered();
}

std::optional<std::pair<AwayModel::Period, AwaySplit>> AwayModel::discardHead(bool keepRunning)
{
    if (!state() || m_pending.isEmpty())
        return std::nullopt;
    AppState *st = state();
    // A copy, since the head is removed below while p is still returned.
    const Period p = m_pending.first();
    AwaySplit split;
    if (!st->attempt(QStringLiteral("The away time wasn\u2019t discarded."), [&] {
            split = st->repo().discardAway(p.from, keepRunning ? std::optional(p.to) : std::nullopt);
        }))
        return std::nullopt;
    // Removed only after the discard went through, so a failed attempt leaves the question open.
    m_pending.removeFirst();
    // Captures the state and the split but not this model, so undoing does not depend on the model
    // still being there.
    st->pushUndo([st, split] {
        st->attempt(QStringLiteral("Couldn\u2019t undo."), [&] { st->repo().undoDiscardAway(split); });
    });
    return std::pair(p, split);
}

void AwayModel::discardAndContinue()
{
    const auto done = discardHead(true);
    if (!done)
        return;
    const auto &[p, split] = *done;
    // Later stretches of the same timer now belong to the part that runs on.
    for (Period &later : m_pending) {
        // Must come before notify(): load() drops questions that carry the old entry's id. The
        // resumed part begins at p.to, so no later stretch may start before it.
        if (later.entryId == p.entryId && split.resumed) {
            later.entryId = *split.resumed;
            later.from = std::max(later.from, p.to);
        }
    }
    state()->notify();
    answered();
    state()->toast(QStringLiteral("Away time discarded."), true);
}

void AwayModel::discardAndStop()
{
    const auto done = discardHead(false);
    if (!done)
        return;
    const auto &[p, split] = *done;
    state()->notify();  // drops the questions left about the stopped timer
    // After notify(), so that no question about the stopped timer is announced.
    answered();
    state()->toast(split.kept ? QStringLiteral("Timer stopped at %1.").arg(fmtDate(p.from, DatePattern::HourMinute))
                              : QStringLiteral("Under a minute, so it wasn\u2019t added to the card."),
                   true);
}
