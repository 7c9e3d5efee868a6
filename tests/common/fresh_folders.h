#pragma once

#include <QDir>
#include <QTemporaryDir>

// Hands out a new, empty data folder per call, all inside one temporary folder removed at the end.
class FreshFolders
{
public:
    QString next()
    {
        const QString path = m_tmp.filePath(QString::number(++m_count));
        QDir().mkpath(path);
        return path;
    }

private:
    QTemporaryDir m_tmp;
    int m_count = 0;
};
