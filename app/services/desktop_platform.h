#pragma once

#include "services/platform.h"

#include <QVariant>

// The platform of the running program: Qt's dialogs and desktop services, the application data
// folder, and the system's light or dark setting. Qt 6.5 and later report the setting through
// QStyleHints::colorScheme; on Qt 6.4 it comes from the freedesktop appearance portal on Linux
// and from the registry value AppsUseLightTheme on Windows.
class DesktopPlatform : public Platform
{
    Q_OBJECT

public:
    explicit DesktopPlatform(QObject *parent = nullptr);
    ~DesktopPlatform() override;

    QString dataFolder() override;
    QString openFile(const QString &title, const QStringList &filters) override;
    QString saveFile(const QString &title, const QString &proposedName, const QStringList &filters) override;
    bool printPdf(const QString &pdfPath, const QString &jobName) override;
    bool openUrl(const QUrl &url) override;

    // The portal's "color-scheme" value (1 = prefer dark, 2 = prefer light, 0 = no preference),
    // possibly wrapped in D-Bus variants, as a dark flag; std::nullopt when it says nothing.
    static std::optional<bool> darkFromPortal(const QVariant &value);

private:
    void portalSettingChanged(const QString &ns, const QString &key, const QVariant &value);
    void watchSystem();
    bool eventFilter(QObject *watched, QEvent *event) override;

    bool m_fromPalette = false;  // no better source: guess from the application palette
    struct Windows;
    Windows *m_windows = nullptr;
};
