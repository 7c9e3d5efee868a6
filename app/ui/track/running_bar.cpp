/*
 * Keeps a one-second clock and a title for the running entry, and holds the stop action that the
 * day screen shares. load() reads the entry and its project from the store and remembers the
 * start; tick() then moves the clock from that start without reading again. Both end in
 * scheduleTick(), which aims the next tick at the turn of a second.
 */
#include "ui/track/running_bar.h"
#include "ui/track/track_util.h"

#include "core/clock.h"
#include "core/units.h"

#include <QTimer>

void stopRunning(AppState &state)
{
    if (const auto message = state.punchOut().message)
        state.toast(*message);
}

RunningBarModel::RunningBarModel(AppState *state, QObject *parent) : ViewModel(parent)
{
    m_ticker = new QTimer(this);
    m_ticker->setTimerType(Qt::PreciseTimer);
    m_ticker->setInterval(1000);
    connect(m_ticker, &QTimer::timeout, this, &RunningBarModel::tick);
    m_ticker->start();
    // This comes last because a load reaches scheduleTick(), which uses m_ticker without a null
    // check.
    setState(state);
}

void RunningBarModel::load()
{
    std::optional<Entry> running;
    std::optional<Project> project;
    // Without a state both optionals stay empty, so the fields below fall back to the idle ones.
    if (state()) {
        running = state()->repo().running();
        if (running)
            project = state()->repo().project(running->projectId);
    }
    const QString title = !running ? QString()
        : !running->task.isEmpty() ? running->task
        : project                  ? project->label()
                                   : QStringLiteral("(no task)");
    const QString projectLabel = project ? project->label() : QString();
    const bool changes = m_active != running.has_value() || m_hasProject != project.has_value()
        || m_title != title || m_projectLabel != projectLabel;
    const qint64 startMs = running ? running->start.toMSecsSinceEpoch() : 0;
    // The ticker keeps its phase once set: set it again only for another entry (or none).
    const bool rephase = m_active != running.has_value() || m_startMs != startMs;
    m_active = running.has_value();
    m_hasProject = project.has_value();
    m_title = title;
    m_projectLabel = projectLabel;
    m_startMs = startMs;
    if (changes)
        emit changed();
    // Whole seconds since the start: 65,500 ms gives 65. An idle bar gets an empty clock.
    setClock(running ? fmtClock((Clock::now().toMSecsSinceEpoch() - m_startMs) / 1000) : QString());
    if (rephase)
        scheduleTick();
}

void RunningBarModel::tick()
{
    if (stale()) {
        // The ticker repeats by itself, so another try follows even if this refresh fails too.
        refresh();
        return;
    }
    if (m_active)
        setClock(fmtClock((Clock::now().toMSecsSinceEpoch() - m_startMs) / 1000));
    scheduleTick();
}

void RunningBarModel::setClock(const QString &clock)
{
    if (m_clock == clock)
        return;
    m_clock = clock;
    emit clockChanged();
}

// While an entry runs, the next tick falls when the clock's seconds turn, the same moment as the
// Today screen's.
void RunningBarModel::scheduleTick()
{
    if (!m_active) {
        // A running entry leaves the interval at the rest of a second, so the idle ticker is put
        // back to 1000 ms once and then left alone.
        if (m_ticker->interval() != 1000)
            m_ticker->start(1000);
        return;
    }
    m_ticker->start(track::msToNextSecond(m_startMs));
}

void RunningBarModel::stop()
{
    if (!state())
        return;
    stopRunning(*state());
}
