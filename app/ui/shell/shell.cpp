/*
 * Keeps the selected destination, the window width and the first-run state, and signals when they
 * change. The label, icon, shortcut and tooltip lists all follow the order of Destination, so one
 * index fits them all and select(). Both `wide` and `compactRunningBar` are computed on read, so a
 * change to any of the three values emits layoutChanged().
 */
#include "ui/shell/shell.h"

#include <QKeySequence>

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

QStringList ShellModel::shortcuts() const
{
    QStringList keys;
    // Indexes 0 to 3 give Ctrl+1 to Ctrl+4; the portable form is for parsing, while tooltips()
    // uses the platform's own spelling.
    for (int i = 0; i < labels().size(); ++i)
        keys << QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)).toString(QKeySequence::PortableText);
    return keys;
}

QStringList ShellModel::tooltips() const
{
    QStringList tips;
    const QStringList names = labels();
    for (int i = 0; i < names.size(); ++i)
        tips << QStringLiteral("%1 (%2)").arg(names[i],
                                              QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)).toString(QKeySequence::NativeText));
    return tips;
}

void ShellModel::select(int index)
{
    // Clamped before the comparison: 9 while Settings is shown becomes 3 and emits nothing.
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
        onboarding = !repo.get(settings::Onboarded) && repo.clients().isEmpty();
    }
    if (onboarding != m_onboarding) {
        m_onboarding = onboarding;
        emit changed();
        emit layoutChanged();
    }
}
