#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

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

    // Filters in QFileDialog form, e.g. "CSV files (*.csv)". Returns the chosen file or "".
    Q_INVOKABLE virtual QString openFile(const QString &title, const QStringList &filters) = 0;
    // Asks where to save, proposing `proposedName`. Returns the chosen path or "".
    Q_INVOKABLE virtual QString saveFile(const QString &title, const QString &proposedName,
                                         const QStringList &filters) = 0;
    // Prints the PDF at `pdfPath` through the system print dialog; `jobName` names the print job.
    // False when the user cancelled or the file could not be printed.
    Q_INVOKABLE virtual bool printPdf(const QString &pdfPath, const QString &jobName) = 0;
    // Opens a web address in the default browser.
    Q_INVOKABLE virtual bool openUrl(const QUrl &url) = 0;

    // Whether the system is set to dark mode; darkChanged() fires when the user switches.
    bool dark() const { return m_dark; }

signals:
    void darkChanged();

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
