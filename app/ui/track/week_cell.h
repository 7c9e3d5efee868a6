#pragma once

#include "ui/track/week.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// One cell of the timesheet: its text, its error flag and its commit.
class WeekCell : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(WeekModel *week READ week WRITE setWeek NOTIFY inputsChanged)
    Q_PROPERTY(qint64 projectId READ projectId WRITE setProjectId NOTIFY inputsChanged)
    Q_PROPERTY(int dayIndex READ dayIndex WRITE setDayIndex NOTIFY inputsChanged)
    Q_PROPERTY(int minutes READ minutes WRITE setMinutes NOTIFY inputsChanged)
    Q_PROPERTY(bool today READ today WRITE setToday NOTIFY inputsChanged)
    // The minutes of the cell that are billed or running: it cannot go below them.
    Q_PROPERTY(int lockedMinutes READ lockedMinutes WRITE setLockedMinutes NOTIFY inputsChanged)
    // "1:00 of it is invoiced or still running", or empty.
    Q_PROPERTY(QString lockedNote READ lockedNote NOTIFY inputsChanged)
    Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY changed)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(bool error READ error NOTIFY changed)
    // Why the last value was not stored, shown beside the cell; empty when it was.
    Q_PROPERTY(QString reason READ reason NOTIFY changed)
    // "error", "accent", "line" or "ink": the palette role of the border.
    Q_PROPERTY(QString borderRole READ borderRole NOTIFY changed)

public:
    using QObject::QObject;

    WeekModel *week() const { return m_week; }
    void setWeek(WeekModel *week);
    qint64 projectId() const { return m_projectId; }
    void setProjectId(qint64 id);
    int dayIndex() const { return m_dayIndex; }
    void setDayIndex(int index);
    int minutes() const { return m_minutes; }
    // A new value from the store: shown at once unless the user is typing in the cell.
    void setMinutes(int minutes);
    bool today() const { return m_today; }
    void setToday(bool today);
    int lockedMinutes() const { return m_locked; }
    void setLockedMinutes(int minutes);
    QString lockedNote() const;
    bool focused() const { return m_focused; }
    void setFocused(bool focused);
    QString text() const { return m_text; }
    void setText(const QString &text);
    bool error() const { return m_error; }
    QString reason() const { return m_reason; }
    static QString unreadableReason();
    QString borderRole() const;

    // Enter, or the cell losing focus.
    Q_INVOKABLE void commit();
    // Drops what was typed and shows the stored value again (Escape).
    Q_INVOKABLE void revert();

signals:
    void inputsChanged();
    void changed();

private:
    QPointer<WeekModel> m_week;
    qint64 m_projectId = 0;
    int m_dayIndex = 0;
    int m_minutes = 0;
    bool m_today = false;
    int m_locked = 0;
    QString m_reason;
    bool m_focused = false;
    bool m_error = false;
    bool m_typed = false;  // the text was edited since it was last committed or shown
    QString m_text;
};
