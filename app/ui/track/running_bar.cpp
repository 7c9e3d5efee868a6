#include "ui/track/running_bar.h"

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
    m_ticker->setInterval(1000);
    connect(m_ticker, &QTimer::timeout, this, &RunningBarModel::refresh);
    m_ticker->start();
    setState(state);
}

void RunningBarModel::load()
{
    std::optional<Entry> running;
    std::optional<Project> project;
    if (state()) {
        running = state()->repo().running();
        if (running)
            project = state()->repo().project(running->projectId);
    }
    m_active = running.has_value();
    m_hasProject = project.has_value();
    m_projectLabel = project ? project->label() : QString();
    if (running) {
        if (!running->task.isEmpty())
            m_title = running->task;
        else
            m_title = project ? project->label() : QStringLiteral("(no task)");
        m_clock = fmtClock(running->start.msecsTo(Clock::now()) / 1000);
    } else {
        m_title.clear();
        m_clock.clear();
    }
    emit changed();
}

void RunningBarModel::stop()
{
    if (!state())
        return;
    stopRunning(*state());
}
