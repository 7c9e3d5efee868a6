#pragma once

#include "services/platform.h"

#include <QList>
#include <QStringList>

// The platform of tests and of the screenshot tool: answers come from a script, every call is
// recorded ("openFile: Import", "openUrl: https://…"), and nothing touches the system.
class FakePlatform : public Platform
{
    Q_OBJECT

public:
    explicit FakePlatform(QString folder = QString(), QObject *parent = nullptr);

    // Script. Paths are answered in order, one per dialog; an empty string (or an empty queue)
    // answers "cancelled".
    QStringList openAnswers;
    QStringList saveAnswers;
    bool printAnswer = true;
    bool openUrlAnswer = true;

    // Everything asked so far, oldest first.
    QStringList calls;
    // The kind of each file dialog, and the folder its caller preferred.
    struct Dialog {
        FileKind kind;
        QString preferredFolder;
    };
    QList<Dialog> dialogs;

    using Platform::setDark;  // tests switch the system theme

    // Presence: what the program set, and the answers the "system" gives.
    bool idleAnswer = true;
    bool trayAnswer = true;
    bool shortcutAnswer = true;
    QStringList takenShortcuts;  // combinations another program owns
    int idleMinutes = 0;         // what watchIdle() was last told
    struct Tray {
        bool visible = false;
        bool running = false;
        QString tooltip;
        QList<TrayItem> items;
    } tray;
    QString shortcut;            // the registered combination

    void watchIdle(int minutes) override;
    bool idleOffered() const override { return idleAnswer; }
    bool trayOffered() const override { return trayAnswer; }
    void setTray(bool visible, bool running, const QString &tooltip, const QList<TrayItem> &items) override;
    void showNotification(const QString &title, const QString &text) override;
    bool globalShortcutOffered() const override { return shortcutAnswer; }
    void setGlobalShortcut(const QString &keys) override;

    QString dataFolder() override;
    QString openFile(FileKind kind, const QString &title, const QStringList &filters,
                     const QString &preferredFolder = QString()) override;
    QString saveFile(FileKind kind, const QString &title, const QString &proposedName,
                     const QStringList &filters) override;
    bool printPdf(const QString &pdfPath, const QString &jobName) override;
    bool openUrl(const QUrl &url) override;

private:
    QString m_folder;
};
