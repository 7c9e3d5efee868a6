/*
 * Moves a view-model from one AppState to another, refreshing it even for null.
 */
#include "ui/view_model.h"

void ViewModel::setState(AppState *state)
{
    if (m_state == state)
        return;
    disconnect(m_notify);
    m_state = state;
    if (m_state)
        m_notify = connect(m_state, &AppState::changed, this, &ViewModel::notified);
    notified();
    emit stateChanged();
}
