/*
 * Stands in for the system by returning preset answers and noting what was asked: file dialogs use
 * up a queue of paths, while idle and tray settings are stored in fields without an entry in
 * `calls`.
 */
#include "services/fake_platform.h"

FakePlatform::FakePlatform(QString folder, QObject *parent) : Platform(parent), m_folder(std::move(folder)) {}

QString FakePlatform::dataFolder()
{
    calls << QStringLiteral("dataFolder");
    return m_folder;
}

QString FakePlatform::openFile(FileKind kind, const QString &title, const QStringList &filters,
                               const QString &preferredFolder)
{
    dialogs << Dialog{kind, preferredFolder};
    calls << QStringLiteral("openFile: %1 [%2]").arg(title, filters.join(QStringLiteral(";;")));
    // takeFirst() needs a non-empty list, hence the check.
    return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
}

QString FakePlatform::saveFile(FileKind kind, const QString &title, const QString &proposedName,
                               const QStringList &filters)
{
    // This request has no preferred folder; an empty one keeps `dialogs` at one entry per file
    // dialog.
    dialogs << Dialog{kind, QString()};
    calls << QStringLiteral("saveFile: %1 (%2) [%3]").arg(title, proposedName, filters.join(QStringLiteral(";;")));
    return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
}

bool FakePlatform::printPdf(const QString &pdfPath, const QString &jobName)
{
    calls << QStringLiteral("printPdf: %1 (%2)").arg(pdfPath, jobName);
    return printAnswer;
}

bool FakePlatform::openUrl(const QUrl &url)
{
    calls << QStringLiteral("openUrl: %1").arg(url.toString());
    return openUrlAnswer;
}

void FakePlatform::watchIdle(int minutes)
{
    idleMinutes = minutes;
}

void FakePlatform::setTray(bool visible, bool running, const QString &tooltip, const QList<TrayItem> &items)
{
    tray = {visible, running, tooltip, items};
}

void FakePlatform::showNotification(const QString &title, const QString &text)
{
    calls << QStringLiteral("notification: %1: %2").arg(title, text);
}

void FakePlatform::setGlobalShortcut(const QString &keys)
{
    calls << QStringLiteral("setGlobalShortcut: %1").arg(keys);
    ShortcutResult result = ShortcutRegistered;
    // Removing the shortcut with "" passes even when shortcuts are not offered.
    if (!shortcutAnswer && !keys.isEmpty())
        result = ShortcutNotOffered;
    else if (takenShortcuts.contains(keys))
        result = ShortcutTaken;
    // Stored before the signal, so a slot already sees the new value. A refused combination leaves
    // the earlier one in place.
    if (result == ShortcutRegistered)
        shortcut = keys;
    emit globalShortcutResult(result, keys);
}
