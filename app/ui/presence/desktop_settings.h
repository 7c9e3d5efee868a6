#pragma once

#include "services/platform.h"
#include "ui/common/view_model.h"

#include <QPointer>
#include <optional>
#include <QtQml/qqmlregistration.h>

// The Settings rows of the program's desktop presence: the tray icon, the away question's idle
// minutes, and the global shortcut.
class DesktopSettingsModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Platform *platform READ platform WRITE setPlatform NOTIFY platformChanged)
    Q_PROPERTY(bool trayOffered READ trayOffered NOTIFY changed)
    Q_PROPERTY(bool trayOn READ trayOn NOTIFY changed)
    Q_PROPERTY(QString trayNote READ trayNote NOTIFY changed)
    Q_PROPERTY(bool awayOn READ awayOn NOTIFY changed)
    Q_PROPERTY(QString awayMinutes READ awayMinutes NOTIFY changed)
    Q_PROPERTY(QString awayError READ awayError NOTIFY changed)
    Q_PROPERTY(QString awayNote READ awayNote NOTIFY changed)
    Q_PROPERTY(bool shortcutOffered READ shortcutOffered NOTIFY changed)
    Q_PROPERTY(QString shortcut READ shortcut NOTIFY changed)
    Q_PROPERTY(QString shortcutError READ shortcutError NOTIFY changed)
    Q_PROPERTY(QString shortcutNote READ shortcutNote NOTIFY changed)

public:
    static constexpr int kMaxAwayMinutes = 240;

    explicit DesktopSettingsModel(AppState *state = nullptr, Platform *platform = nullptr, QObject *parent = nullptr);

    Platform *platform() const { return m_platform; }
    void setPlatform(Platform *platform);

    bool trayOffered() const { return m_trayOffered; }
    bool trayOn() const { return m_trayOn; }
    QString trayNote() const;
    bool awayOn() const { return m_awayOn; }
    QString awayMinutes() const { return m_awayMinutes; }
    QString awayError() const { return m_awayError; }
    QString awayNote() const;
    bool shortcutOffered() const { return m_shortcutOffered; }
    QString shortcut() const { return m_shortcut; }
    QString shortcutError() const { return m_shortcutError; }
    QString shortcutNote() const;

    void load() override;

    Q_INVOKABLE void setTrayOn(bool on);
    Q_INVOKABLE void setAwayOn(bool on);
    // Whole minutes from 1 to 240; anything else is refused with a message under the field.
    Q_INVOKABLE void setAwayMinutes(const QString &text);
    // A combination such as "Ctrl+Alt+P" (at least one of Ctrl, Alt or Meta and one key), or ""
    // for none. It is kept once the system accepted it; a combination another program owns is
    // refused with a message and the current one stays.
    Q_INVOKABLE void setShortcut(const QString &text);

    // "ctrl+alt+p" -> "Ctrl+Alt+P"; "" when `text` is not one such combination.
    static QString normalizedShortcut(const QString &text);

signals:
    void changed();
    void platformChanged();

private:
    void shortcutAnswered(int result, const QString &keys);

    QPointer<Platform> m_platform;
    QMetaObject::Connection m_result;
    QMetaObject::Connection m_offers;
    bool m_trayOffered = false;
    bool m_trayOn = true;
    bool m_awayOn = true;
    bool m_idleOffered = false;
    bool m_shortcutOffered = false;
    QString m_awayMinutes;
    QString m_awayError;
    QString m_shortcut;
    QString m_shortcutError;
    std::optional<QString> m_asked;  // the combination the system was asked for, until it answers
};
