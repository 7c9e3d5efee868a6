#pragma once

#include <QFuture>
#include <QObject>

// The consent service. Nothing in this program needs consent (no ads, nothing is sent anywhere),
// so it reports that no privacy options are required and has no form to show.
class Ads : public QObject
{
    Q_OBJECT

public:
    static Ads &instance();

    // Both false from creation; nothing reads or changes them.
    bool ready() const { return m_ready; }
    bool notifier() const { return m_notifier; }

    // Always false.
    QFuture<bool> privacyOptionsRequired() const;
    // There is no consent-management service on the desktop: does nothing.
    void showPrivacyOptions() {}

private:
    Ads() = default;
    bool m_ready = false;
    bool m_notifier = false;
};
