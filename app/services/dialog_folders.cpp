/*
 * Chooses a file dialog's starting folder by testing candidates on disk in turn, one of them the
 * folder that remember() stored in the settings under the same key() for that kind of file.
 */
#include "services/dialog_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

QString key(FileKind kind)
{
    switch (kind) {
    case FileKind::Pdf: return QStringLiteral("dialogs/pdf");
    case FileKind::Xml: return QStringLiteral("dialogs/xml");
    case FileKind::Csv: return QStringLiteral("dialogs/csv");
    case FileKind::Import: return QStringLiteral("dialogs/import");
    case FileKind::Restore: return QStringLiteral("dialogs/restore");
    }
    // Reached only by a value outside the enumeration.
    return QString();
}

bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

QString DialogFolders::startFolder(FileKind kind, const QString &preferred) const
{
    if (isFolder(preferred))
        return preferred;
    const QString remembered = m_settings.value(key(kind)).toString();
    if (isFolder(remembered))
        return remembered;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (isFolder(documents))
        return documents;
    return QDir::homePath();
}

void DialogFolders::remember(FileKind kind, const QString &chosenFile)
{
    if (chosenFile.isEmpty())
        return;
    // Worked out from the path alone, so the file need not exist yet: "/home/a/out/july.pdf"
    // stores "/home/a/out".
    m_settings.setValue(key(kind), QFileInfo(chosenFile).absolutePath());
}
