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

    using Platform::setDark;  // tests switch the system theme

    QString dataFolder() override;
    QString openFile(const QString &title, const QStringList &filters) override;
    QString saveFile(const QString &title, const QString &proposedName, const QStringList &filters) override;
    bool printPdf(const QString &pdfPath, const QString &jobName) override;
    bool openUrl(const QUrl &url) override;

private:
    QString m_folder;
};
