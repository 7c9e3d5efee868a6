#pragma once

#include "services/dialog_folders.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

// One line of the tray icon's menu: `id` comes back through trayItemTriggered().
struct TrayItem {
    QString id;
    QString text;
    bool separatorBefore = false;
    friend bool operator==(const TrayItem &, const TrayItem &) = default;
};

// What the program asks of the operating system. The desktop implementation talks to Qt and the
// system; tests use FakePlatform, which answers from a script and records the calls.
//
// Dialogs block until the user answers (they run a nested event loop). An empty path means the
// user cancelled.
class Platform : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)

public:
    using QObject::QObject;

    // The application's private data folder (created when missing); the store lives in it.
    virtual QString dataFolder() = 0;

    // Filters in QFileDialog form, e.g. "CSV files (*.csv)". Returns the chosen file or "". The
    // dialog starts where DialogFolders says for `kind`; `preferredFolder` (when it exists) first.
    virtual QString openFile(FileKind kind, const QString &title, const QStringList &filters,
                             const QString &preferredFolder = QString()) = 0;
    // Asks where to save, proposing `proposedName` in the folder of the last file of `kind`.
    // Returns the chosen path or "".
    virtual QString saveFile(FileKind kind, const QString &title, const QString &proposedName,
                             const QStringList &filters) = 0;
    // Prints the PDF at `pdfPath` through the system print dialog; `jobName` names the print job.
    // False when the user cancelled or the file could not be printed.
    Q_INVOKABLE virtual bool printPdf(const QString &pdfPath, const QString &jobName) = 0;
    // Opens a web address in the default browser.
    Q_INVOKABLE virtual bool openUrl(const QUrl &url) = 0;

    // Whether the system is set to dark mode; darkChanged() fires when the user switches.
    bool dark() const { return m_dark; }

    // Presence. Implementations without a source for one of these keep the defaults: nothing is
    // reported and the feature is "not offered".

    // Reports idleStarted() once no keyboard or mouse input came for `minutes`, and idleEnded()
    // at the next input; 0 stops watching.
    virtual void watchIdle(int minutes) { Q_UNUSED(minutes); }
    virtual bool idleOffered() const { return false; }

    // The icon in the system tray (notification area), its tooltip and menu; a notification
    // shows beside it (or where the desktop shows notifications).
    virtual bool trayOffered() const { return false; }
    virtual void setTray(bool visible, bool running, const QString &tooltip, const QList<TrayItem> &items)
    {
        Q_UNUSED(visible); Q_UNUSED(running); Q_UNUSED(tooltip); Q_UNUSED(items);
    }
    virtual void showNotification(const QString &title, const QString &text) { Q_UNUSED(title); Q_UNUSED(text); }

    // A key combination ("Ctrl+Alt+P") that reaches the program from any application; "" removes
    // it. The outcome arrives through globalShortcutResult(), at once or once the desktop answered.
    // Declined: the desktop asked the user, who did not allow it.
    enum ShortcutResult { ShortcutRegistered, ShortcutTaken, ShortcutInvalid, ShortcutNotOffered, ShortcutDeclined };
    Q_ENUM(ShortcutResult)
    virtual bool globalShortcutOffered() const { return false; }
    virtual void setGlobalShortcut(const QString &keys)
    {
        emit globalShortcutResult(keys.isEmpty() ? ShortcutRegistered : ShortcutNotOffered, keys);
    }

signals:
    void darkChanged();

    // No input for `idleMs` (at least the watched minutes); then input again after `idleMs`
    // without (the time since the last input, which may lie a little before the report).
    void idleStarted(qint64 idleMs);
    void idleEnded(qint64 idleMs);
    void sessionLockChanged(bool locked);
    // true just before the machine sleeps, false once it woke up.
    void sleepChanged(bool sleeping);

    void trayItemTriggered(const QString &id);
    void trayActivated();  // the icon itself was clicked

    // What the system offers (tray, idle time, global shortcut) became known or changed.
    void offersChanged();
    void globalShortcutResult(Platform::ShortcutResult result, const QString &keys);
    void globalShortcutPressed();

protected:
    void setDark(bool dark)
    {
        if (dark == m_dark)
            return;
        m_dark = dark;
        emit darkChanged();
    }

private:
    bool m_dark = false;
};
