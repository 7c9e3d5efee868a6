#pragma once

#include "background_import.h"
#include "core/harvest.h"
#include "store/repo.h"
#include "services/platform.h"
#include "ui/common/view_model.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class QTimer;

// The import screen: choose a Harvest export, see what it holds, import it. The file is parsed
// here on choosing; the import (with its safety copy) runs in the background
// (importInBackground), while the window stays responsive.
class ImportModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Platform *platform READ platform WRITE setPlatform NOTIFY changed)
    Q_PROPERTY(bool parsed READ parsed NOTIFY changed)
    Q_PROPERTY(QString fileLabel READ fileLabel NOTIFY changed)
    Q_PROPERTY(QString chooseLabel READ chooseLabel NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(QString problem READ problem NOTIFY changed)
    Q_PROPERTY(bool showPreview READ showPreview NOTIFY changed)
    Q_PROPERTY(QString clientsFigure READ clientsFigure NOTIFY changed)
    Q_PROPERTY(QString projectsFigure READ projectsFigure NOTIFY changed)
    Q_PROPERTY(QString entriesFigure READ entriesFigure NOTIFY changed)
    Q_PROPERTY(QString hoursFigure READ hoursFigure NOTIFY changed)
    Q_PROPERTY(QStringList skippedLines READ skippedLines NOTIFY changed)
    Q_PROPERTY(QString alreadyLine READ alreadyLine NOTIFY changed)
    Q_PROPERTY(QString dateLine READ dateLine NOTIFY changed)
    Q_PROPERTY(QString dateSwitchLabel READ dateSwitchLabel NOTIFY changed)
    Q_PROPERTY(QString importLabel READ importLabel NOTIFY progressChanged)
    Q_PROPERTY(bool canImport READ canImport NOTIFY changed)

public:
    explicit ImportModel(AppState *state = nullptr, QObject *parent = nullptr);
    ~ImportModel() override;

    Platform *platform() const { return m_platform; }
    void setPlatform(Platform *platform);

    bool parsed() const { return m_parse.has_value(); }
    QString fileLabel() const;
    QString chooseLabel() const;
    bool busy() const { return m_busy; }
    double progress() const { return m_progress; }
    QString problem() const;
    bool showPreview() const { return parsed() && problem().isEmpty(); }
    QString clientsFigure() const;
    QString projectsFigure() const;
    QString entriesFigure() const;
    QString hoursFigure() const;
    QStringList skippedLines() const;
    // "60 of 60 rows are already here and will be skipped." (and when they were read with the
    // other date order, what that means); "" when the file is new.
    QString alreadyLine() const;
    QString dateLine() const;
    QString dateSwitchLabel() const;
    QString importLabel() const;
    bool canImport() const;

    // Nothing of the store is shown here; the preview comes from the chosen file.
    void load() override {}

    // Asks the platform for a file, then reads and parses it. Cancelling changes nothing.
    Q_INVOKABLE void choose();
    // Reads and parses the file at `path` (a choice made elsewhere, or a test's fixture).
    Q_INVOKABLE void chooseFile(const QString &path);
    // Reads every ambiguous day/month date the other way round.
    Q_INVOKABLE void switchDateOrder();
    // Starts the import of the accepted rows; the toast follows when it is done.
    Q_INVOKABLE void startImport();

signals:
    void changed();
    void progressChanged();
    // The import ended (done or failed); the screen is back to "No file chosen" when it was done.
    void finished(bool ok);

private:
    void reparse(DateOrder order);
    void done(const ImportResult &result);
    void failed(const QString &reason);

    Platform *m_platform = nullptr;
    QString m_fileName;
    QByteArray m_bytes;  // kept while parsed, to read the dates the other way on request
    std::optional<HarvestParse> m_parse;
    ImportOverlap m_overlap;  // of m_parse's rows with the store
    QDate m_newestDay;        // of the rows being imported, for the toast's "Show"
    bool m_busy = false;
    double m_progress = 0;
    std::shared_ptr<const ImportProgress> m_job;
    QTimer *m_poll = nullptr;
};
