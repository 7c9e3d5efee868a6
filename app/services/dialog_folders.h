#pragma once

#include <QString>

class QSettings;

// The kinds of file a dialog opens or saves; each kind remembers its own folder.
enum class FileKind { Pdf, Xml, Csv, Import, Restore };

// Where a file dialog starts: `preferred` when the caller names one that exists (a restore starts
// in the backups folder), else the folder of the last file of that kind (kept across restarts),
// else Documents, else the home folder. A folder that has gone since is skipped.
class DialogFolders
{
public:
    explicit DialogFolders(QSettings &settings) : m_settings(settings) {}

    QString startFolder(FileKind kind, const QString &preferred = QString()) const;
    // Remembers the folder of `chosenFile` for `kind`; "" (a cancelled dialog) changes nothing.
    void remember(FileKind kind, const QString &chosenFile);

private:
    QSettings &m_settings;
};
