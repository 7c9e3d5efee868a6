#pragma once

#include <QtGlobal>
#include <optional>

// Turns readings of "milliseconds since the last keyboard or mouse input" (polled from the
// system) into the begin and end of an idle stretch. The same rule serves every system.
class IdleWatch
{
public:
    enum class Event { Began, Ended };

    // 0 stops watching (and forgets an idle stretch in progress).
    void setThreshold(int minutes)
    {
        m_thresholdMs = qint64(minutes) * 60 * 1000;
        if (minutes <= 0)
            m_idle = false;
    }
    bool idle() const { return m_idle; }

    // One reading. Idle begins when the reading reaches the threshold, and ends at the first
    // reading that went down, i.e. after new input.
    std::optional<Event> poll(qint64 idleMs)
    {
        std::optional<Event> out;
        if (m_thresholdMs <= 0)
            return out;
        if (!m_idle && idleMs >= m_thresholdMs) {
            m_idle = true;
            out = Event::Began;
        } else if (m_idle && idleMs < m_lastMs) {
            m_idle = false;
            out = Event::Ended;
        }
        m_lastMs = idleMs;
        return out;
    }

private:
    qint64 m_thresholdMs = 0;
    qint64 m_lastMs = 0;
    bool m_idle = false;
};
