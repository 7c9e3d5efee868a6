/*
 * Shows the stored tray, away and shortcut settings as flags and texts, and writes the user's
 * edits back. load() copies the stored values and what the platform offers into the fields, then
 * emits changed(). A valid edit is written inside attempt() and followed by notify(). A rejected
 * edit stays in its field with an error, and load() leaves that field alone while the error
 * stands. The shortcut takes a longer way: it is stored only after the platform has answered the
 * request.
 */
#include "ui/presence/desktop_settings.h"

#include "services/platform.h"
#include "ui/presence/away.h"
#include "ui/presence/presence.h"

#include <QKeySequence>

DesktopSettingsModel::DesktopSettingsModel(AppState *state, Platform *platform, QObject *parent) : ViewModel(parent)
{
    // The platform goes in before the state, so a load that follows setState() already sees what
    // the desktop offers.
    setPlatform(platform);
    setState(state);
}

void DesktopSettingsModel::setPlatform(Platform *platform)
{
    if (platform == m_platform)
        return;
    // Dropped by handle, or the previous platform could still answer into this model.
    disconnect(m_result);
    m_platform = platform;
    disconnect(m_offers);
    if (platform) {
        m_offers = connect(platform, &Platform::offersChanged, this, &DesktopSettingsModel::refresh);
        m_result = connect(platform, &Platform::globalShortcutResult, this,
                           [this](Platform::ShortcutResult r, const QString &keys) { shortcutAnswered(r, keys); });
    }
    emit platformChanged();
    if (state())
        refresh();
}

void DesktopSettingsModel::load()
{
    if (!state())
        return;
    const Repo &repo = state()->repo();
    m_trayOffered = m_platform && m_platform->trayOffered();
    m_idleOffered = m_platform && m_platform->idleOffered();
    m_shortcutOffered = m_platform && m_platform->globalShortcutOffered();
    m_trayOn = PresenceModel::trayOn(repo);
    // One number carries both the switch and the length: 0 is off, anything above is on.
    const int minutes = AwayModel::awayMinutes(repo);
    m_awayOn = minutes > 0;
    // Turned off, the field keeps the minutes last shown, so turning it on again restores them.
    if (m_awayError.isEmpty() && (minutes > 0 || m_awayMinutes.isEmpty()))
        m_awayMinutes = QString::number(minutes > 0 ? minutes : AwayModel::kDefaultMinutes);
    if (m_shortcutError.isEmpty())
        m_shortcut = PresenceModel::shortcut(repo);
    emit changed();
}

QString DesktopSettingsModel::trayNote() const
{
    if (!m_trayOffered)
        return QStringLiteral("This desktop shows no tray icons.");
    return QStringLiteral("While a timer runs, closing the window keeps Hourwell in the tray.");
}

QString DesktopSettingsModel::awayNote() const
{
    if (!m_idleOffered)
        return QStringLiteral("This desktop doesn\u2019t report idle time; a locked screen and sleep still count.");
    return QStringLiteral("Locking the screen and sleep count as away too.");
}

QString DesktopSettingsModel::shortcutNote() const
{
    if (!m_shortcutOffered)
        return QStringLiteral("This desktop doesn\u2019t offer global shortcuts.");
    return QStringLiteral("Punches in on the last task, or punches out, from any application.");
}

void DesktopSettingsModel::setTrayOn(bool on)
{
    if (!state())
        return;
    state()->attempt(QStringLiteral("The setting wasn\u2019t saved."), [&] {
        state()->repo().set(settings::Tray, on);
    });
    state()->notify();
}

void DesktopSettingsModel::setAwayOn(bool on)
{
    if (!state())
        return;
    bool ok = false;
    const int typed = m_awayMinutes.trimmed().toInt(&ok);
    // The field may still hold a rejected text: " 45 " gives 45, while "abc" or "500" falls back
    // to the default.
    const int minutes = ok && typed >= 1 && typed <= kMaxAwayMinutes ? typed : AwayModel::kDefaultMinutes;
    const int value = on ? minutes : 0;
    // With the error gone, load() may replace a rejected text again once the stored minutes are
    // above 0.
    m_awayError.clear();
    state()->attempt(QStringLiteral("The setting wasn\u2019t saved."),
                     [&] { state()->repo().set(settings::AwayMinutes, value); });
    state()->notify();
}

void DesktopSettingsModel::setAwayMinutes(const QString &text)
{
    if (!state())
        return;
    bool ok = false;
    const int minutes = text.trimmed().toInt(&ok);
    // 0 is refused because stored it would mean off, which is setAwayOn()'s job. For the same
    // reason a valid number also turns the away question on.
    if (!ok || minutes < 1 || minutes > kMaxAwayMinutes) {
        m_awayMinutes = text;
        m_awayError = QStringLiteral("Enter whole minutes from 1 to %1.").arg(kMaxAwayMinutes);
        emit changed();
        return;
    }
    m_awayError.clear();
    state()->attempt(QStringLiteral("The setting wasn\u2019t saved."), [&] {
        state()->repo().set(settings::AwayMinutes, minutes);
    });
    state()->notify();
}

QString DesktopSettingsModel::normalizedShortcut(const QString &text)
{
    const QKeySequence sequence = QKeySequence::fromString(text.trimmed(), QKeySequence::PortableText);
    // A key sequence can hold several combinations in a row; "Ctrl+K, Ctrl+C" counts two and an
    // empty text none, so both give "".
    if (sequence.count() != 1)
        return QString();
    const QKeyCombination combination = sequence[0];
    // Shift is left out on purpose of this mask: "Shift+P" alone is refused, "Ctrl+Shift+P"
    // passes.
    const Qt::KeyboardModifiers needed = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    const Qt::Key key = combination.key();
    const bool modifierKey = key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
                             || key == Qt::Key_Shift || key == Qt::Key_unknown;
    if (!(combination.keyboardModifiers() & needed) || modifierKey)
        return QString();
    return sequence.toString(QKeySequence::PortableText);
}

void DesktopSettingsModel::setShortcut(const QString &text)
{
    if (!state())
        return;
    // Empty keys can mean a cleared field or a refused text, so the next test looks at the text
    // again to tell them apart.
    const QString keys = text.trimmed().isEmpty() ? QString() : normalizedShortcut(text);
    if (!text.trimmed().isEmpty() && keys.isEmpty()) {
        m_shortcut = text;
        m_shortcutError = QStringLiteral("Use a combination with Ctrl, Alt or Meta, such as Ctrl+Alt+P.");
        emit changed();
        return;
    }
    if (!m_platform)
        return;
    // Noted before the call, so even an answer that arrives during it finds its request.
    m_asked = keys;
    m_platform->setGlobalShortcut(keys);  // the answer comes through shortcutAnswered()
}

void DesktopSettingsModel::shortcutAnswered(int result, const QString &keys)
{
    // The signal also carries answers to requests made elsewhere, such as PresenceModel's at
    // start-up. A newer request replaces m_asked, so after asking for Ctrl+Alt+P and then
    // Ctrl+Alt+O, the answer for P is ignored. An m_asked holding "" is a pending request for no
    // shortcut, not the absence of one.
    if (!m_asked || keys != *m_asked || !state())
        return;
    m_asked.reset();
    switch (result) {
    case Platform::ShortcutRegistered:
        m_shortcutError.clear();
        state()->attempt(QStringLiteral("The setting wasn\u2019t saved."),
                         [&] { state()->repo().set(settings::GlobalShortcut, keys); });
        state()->notify();
        return;
    case Platform::ShortcutTaken:
        m_shortcutError = QStringLiteral("Another program uses %1. Choose another combination.").arg(keys);
        break;
    case Platform::ShortcutInvalid:
        m_shortcutError = QStringLiteral("%1 can\u2019t be used as a global shortcut.").arg(keys);
        break;
    case Platform::ShortcutDeclined:
        m_shortcutError = QStringLiteral("The desktop didn\u2019t allow %1. Allow it when asked, or choose another combination.").arg(keys);
        break;
    default:
        m_shortcutError = QStringLiteral("This desktop doesn\u2019t offer global shortcuts.");
        break;
    }
    // The refused combination stays visible beside its message, while the store keeps the earlier
    // one.
    m_shortcut = keys;
    emit changed();
}
