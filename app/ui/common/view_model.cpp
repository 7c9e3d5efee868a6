/*
 * Keeps a screen's picture in step with the app state. Setting a state or a notification from it
 * enters through onNotified(), which calls the virtual notified(), by default refresh(), and so
 * load(). Exceptions on that path end in failed(), which sets m_stale; a load() that completes
 * clears it.
 */
#include "ui/common/view_model.h"

#include "core/clock.h"
#include "core/log.h"
#include "core/units.h"

void ViewModel::setState(AppState *state)
{
    if (m_state == state)
        return;
    // Without this the previous state's notifications would still trigger refreshes here.
    disconnect(m_notify);
    m_state = state;
    if (m_state)
        m_notify = connect(m_state, &AppState::changed, this, &ViewModel::onNotified);
    // Runs for a null state too, where refresh() returns at once and leaves the picture and
    // m_stale as they were.
    onNotified();
    emit stateChanged();
}

void ViewModel::failed(const char *reason)
{
    if (m_stale)
        return;  // one line per streak of failures
    qCWarning(lcUi).noquote() << metaObject()->className() << "could not refresh:" << reason;
    m_stale = true;
    emit staleChanged();
}

void ViewModel::refresh()
{
    if (!m_state)
        return;
    try {
        load();
    } catch (const std::exception &e) {
        failed(e.what());
        return;
    } catch (...) {
        failed("unknown error");
        return;
    }
    // Skipped when load() throws, so m_readAt keeps the time of the last success for staleSince().
    m_readAt = Clock::now();
    if (m_stale) {
        m_stale = false;
        emit staleChanged();
    }
}

QString ViewModel::staleSince() const
{
    return m_stale && m_readAt.isValid() ? fmtDate(m_readAt, DatePattern::HourMinute) : QString();
}

QString ViewModel::staleNotice() const
{
    if (!m_stale)
        return {};
    if (!m_readAt.isValid())
        return QStringLiteral("Couldn’t refresh — nothing could be read yet");
    return QStringLiteral("Couldn’t refresh — showing what was here at ") + staleSince();
}

void ViewModel::onNotified()
{
    // notified() normally ends in refresh(), which guards itself; this catches what a subclass
    // does before it.
    try {
        notified();
    } catch (const std::exception &e) {
        failed(e.what());
    } catch (...) {
        failed("unknown error");
    }
}
