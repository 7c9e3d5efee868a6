#pragma once

#include "services/platform.h"
#include "store/settings.h"
#include "ui/common/view_model.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <optional>

// Away time: while a timer runs, the platform reports the user idle, the session locked or the
// machine asleep. When the user is back, the time away is put to them as a question; nothing is
// written until they answer. A timer that has run over midnight or for more than 12 hours is
// put to them the same way when the program starts.
class AwayModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Platform *platform READ platform WRITE setPlatform NOTIFY platformChanged)
    Q_PROPERTY(bool asking READ asking NOTIFY changed)
    Q_PROPERTY(QString question READ question NOTIFY changed)
    Q_PROPERTY(QString stopText READ stopText NOTIFY changed)

public:
    static constexpr qint64 kLongRunMs = 12 * 3600 * 1000;
    static constexpr int kDefaultMinutes = int(settings::AwayMinutes.fallback);

    // One stretch of away time of the entry that ran through it.
    struct Period {
        qint64 entryId = 0;
        QDateTime from;
        QDateTime to;
        bool sinceStart = false;  // a start-up flag with no better guess than the entry's start
    };

    explicit AwayModel(AppState *state = nullptr, Platform *platform = nullptr, QObject *parent = nullptr);

    Platform *platform() const { return m_platform; }
    void setPlatform(Platform *platform);

    bool asking() const { return !m_pending.isEmpty(); }
    // "You were away 12:31 – 13:14 (43 min)"; empty while not asking.
    QString question() const;
    // "Discard it and stop at 12:31".
    QString stopText() const;
    // Open questions, the one shown first.
    const QList<Period> &pending() const { return m_pending; }

    // The idle minutes of the setting away_minutes; 0 when asking about away time is off.
    static int awayMinutes(const Repo &repo);

    void load() override;

    // The three answers; each writes at most one transaction, undoable from the app-wide stack.
    Q_INVOKABLE void keep();
    Q_INVOKABLE void discardAndContinue();
    Q_INVOKABLE void discardAndStop();

    // The text of a period's length: "43 min", "1 h 5 min", "2 h".
    static QString lengthText(qint64 ms);

signals:
    void changed();
    void platformChanged();
    // A question was put while none was open: the window should come forward.
    void questionOpened();

protected:
    void notified() override;

private:
    enum Condition { Idle, Locked, Asleep, ConditionCount };
    void began(Condition c, const QDateTime &since);
    void ended(Condition c, const QDateTime &at);
    void consider(QDateTime from, const QDateTime &to, bool sinceStart = false);
    void checkAtStart();
    void rememberLastSeen();
    void answered();
    std::optional<Period> takeHead();
    // Discards the first pending stretch (the timer runs on after it, or stops at its start) in
    // one transaction with its undo pushed; nothing when there is none or the store refuses.
    std::optional<std::pair<Period, AwaySplit>> discardHead(bool keepRunning);

    QPointer<Platform> m_platform;
    QList<QMetaObject::Connection> m_connections;
    std::optional<QDateTime> m_since[ConditionCount];
    QDateTime m_lastReturn;   // no condition may begin before the user was last back
    QList<Period> m_pending;
    int m_watching = 0;       // idle minutes the platform was asked to watch
    bool m_checkedStart = false;
};
