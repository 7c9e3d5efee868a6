/*
 * Keeps the selected destination and decides whether set-up is shown. refresh() reads the store
 * when a state is attached and again on each AppState::changed, and signals only when the answer
 * differs.
 */
#include "ui/shell.h"

#include <algorithm>

ShellModel::ShellModel(QObject *parent) : QObject(parent) {}

ShellModel::ShellModel(AppState *state, QObject *parent) : QObject(parent)
{
    setState(state);
}

void ShellModel::setState(AppState *state)
{
    if (m_state == state)
        return;
    // The old connection goes before the pointer is replaced; otherwise the former state would
    // still trigger refresh(). On the first call the handle is empty and this does nothing.
    disconnect(m_notify);
    m_state = state;
    if (m_state)
        m_notify = connect(m_state, &AppState::changed, this, &ShellModel::refresh);
    emit stateChanged();
    refresh();
}

QStringList ShellModel::labels() const
{
    return {QStringLiteral("Track"), QStringLiteral("Clients"), QStringLiteral("Invoices"), QStringLiteral("Settings")};
}

QStringList ShellModel::icons() const
{
    return {QStringLiteral("schedule"), QStringLiteral("people_outline"), QStringLiteral("receipt_long"),
            QStringLiteral("tune")};
}

void ShellModel::select(int index)
{
    // With four destinations, -1 selects 0 and 9 selects 3.
    index = std::clamp(index, int(Track), int(Settings));
    if (index == m_index)
        return;
    m_index = index;
    emit indexChanged();
}

void ShellModel::refresh()
{
    bool onboarding = false;
    if (m_state) {
        const Repo &repo = m_state->repo();
        // One client or the flag is enough: a restored or imported store never shows onboarding.
        onboarding = repo.setting(QStringLiteral("onboarded")) != QLatin1String("1") && repo.clients().isEmpty();
    }
    if (onboarding != m_onboarding) {
        m_onboarding = onboarding;
        emit changed();
    }
}
