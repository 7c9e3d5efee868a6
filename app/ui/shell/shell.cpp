#include "ui/shell/shell.h"

#include <algorithm>

ShellModel::ShellModel(AppState *state, QObject *parent) : ViewModel(parent)
{
    setState(state);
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
    index = std::clamp(index, int(Track), int(Settings));
    if (index == m_index)
        return;
    m_index = index;
    emit indexChanged();
    emit layoutChanged();
}

void ShellModel::setWidth(double width)
{
    if (width == m_width)
        return;
    m_width = width;
    emit layoutChanged();
}

void ShellModel::load()
{
    bool onboarding = false;
    if (state()) {
        const Repo &repo = state()->repo();
        // One client or the flag is enough: a restored or imported store never shows onboarding.
        onboarding = repo.setting(QStringLiteral("onboarded")) != QLatin1String("1") && repo.clients().isEmpty();
    }
    if (onboarding != m_onboarding) {
        m_onboarding = onboarding;
        emit changed();
        emit layoutChanged();
    }
}
