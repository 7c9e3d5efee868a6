/*
 * Leads a Harvest CSV from the file dialog through a preview into the store. choose() gets a path,
 * chooseFile() reads the bytes, and reparse() turns them into m_parse, from which the preview
 * texts are worked out on demand. startImport() hands the rows to a background job whose progress
 * a timer polls, and done() or failed() ends it. While m_busy is set, no other file, date order or
 * import can begin. Success clears the preview; failure keeps the parsed rows.
 */
#include "ui/settings/import_model.h"

#include "core/harvest_summary.h"
#include "core/log.h"
#include "core/units.h"
#include "store/repo.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

namespace {

QString dayText(const QDate &date)
{
    // The locale is fixed so that dates match the English texts around them whatever the system
    // language, as in "5 Mar 2024".
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(date, QStringLiteral("d MMM yyyy"));
}

} // namespace

ImportModel::ImportModel(AppState *state, QObject *parent) : ViewModel(parent)
{
    m_poll = new QTimer(this);
    m_poll->setInterval(100);
    connect(m_poll, &QTimer::timeout, this, [this] {
        // A total of 0 would make the division below meaningless, so the progress stays as it was.
        if (!m_job || m_job->total == 0)
            return;
        // The job advances the counter while this reads it: 150 of 600 rows gives 0.25.
        m_progress = double(m_job->done.load()) / m_job->total;
        emit progressChanged();
    });
    if (state)
        setState(state);
}

// A running import goes on without the screen: it commits or rolls back on its own connection,
// and the app state still hears of it.
ImportModel::~ImportModel() = default;

void ImportModel::setPlatform(Platform *platform)
{
    if (m_platform == platform)
        return;
    m_platform = platform;
    emit changed();
}

QString ImportModel::fileLabel() const
{
    return m_parse ? m_fileName : QStringLiteral("No file chosen");
}

QString ImportModel::chooseLabel() const
{
    return m_parse ? QStringLiteral("Choose another") : QStringLiteral("Choose CSV");
}

QString ImportModel::problem() const
{
    return m_parse ? harvestProblem(*m_parse) : QString();
}

QString ImportModel::clientsFigure() const
{
    return m_parse ? QString::number(m_parse->clients().size()) : QString();
}

QString ImportModel::projectsFigure() const
{
    return m_parse ? QString::number(m_parse->projects().size()) : QString();
}

QString ImportModel::entriesFigure() const
{
    return m_parse ? QString::number(m_parse->rows.size()) : QString();
}

QString ImportModel::hoursFigure() const
{
    // Whole hours only, rounded down: 125 minutes show as "2h".
    return m_parse ? QString::number(m_parse->minutes() / 60) + QLatin1Char('h') : QString();
}

QStringList ImportModel::skippedLines() const
{
    return m_parse ? harvestSkipLines(*m_parse) : QStringList();
}

QString ImportModel::alreadyLine() const
{
    // The count is also 0 when the comparison with the store failed, so the line is then left out.
    if (!m_parse || m_overlap.present == 0)
        return {};
    const qsizetype rows = m_parse->rows.size();
    // The singular wording needs a file of one row that is already here; 3 known rows of 10 read
    // "3 of 10 rows".
    QString line = m_overlap.present == rows && rows == 1
                       ? QStringLiteral("This row is already here and will be skipped.")
                       : QStringLiteral("%1 of %2 rows are already here and will be skipped.").arg(m_overlap.present).arg(rows);
    if (m_overlap.otherDay > 0) {
        // Skipping keeps the dates of the first import; only restoring undoes that import.
        line += QStringLiteral(" %1 of them were imported with dates read the other way round and keep those dates."
                               " To import them with these dates, restore the copy Hourwell made before that import"
                               " (Settings › Restore from a backup file), then import this file again.")
                    .arg(m_overlap.otherDay);
    }
    return line;
}

QString ImportModel::dateLine() const
{
    if (!m_parse || !m_parse->dateOrderChoosable || m_parse->rows.isEmpty())
        return {};
    const HarvestRows &rows = m_parse->rows;
    // Safe to read because an empty file has returned above. The rows are not taken to be in date
    // order, so all are scanned for the earliest and latest day.
    QDate first = rows.localDay(0);
    QDate last = first;
    for (qsizetype i = 1; i < rows.size(); ++i) {
        first = std::min(first, rows.localDay(i));
        last = std::max(last, rows.localDay(i));
    }
    const bool dayFirst = m_parse->dateOrder == DateOrder::DayFirst;
    return QStringLiteral("Dates read %1 first, from %2 to %3.")
        .arg(dayFirst ? QStringLiteral("day") : QStringLiteral("month"), dayText(first), dayText(last));
}

QString ImportModel::dateSwitchLabel() const
{
    // startImport() drops the bytes, so after a failed import the dates are still described but
    // can no longer be switched: that would need a new parse.
    if (dateLine().isEmpty() || m_bytes.isEmpty())
        return {};
    return m_parse->dateOrder == DateOrder::DayFirst ? QStringLiteral("Read month first")
                                                     : QStringLiteral("Read day first");
}

QString ImportModel::importLabel() const
{
    // The percentage is cut, not rounded, so 0.999 shows as 99%.
    if (m_busy)
        return QStringLiteral("Importing\u2026 %1%").arg(int(m_progress * 100));
    if (!m_parse)
        return {};
    return QStringLiteral("Import %1 entries (%2)").arg(m_parse->rows.size()).arg(fmtHuman(int(m_parse->minutes())));
}

bool ImportModel::canImport() const
{
    // The order matters: m_parse is dereferenced only once showPreview() has held.
    return !m_busy && showPreview() && !m_parse->rows.isEmpty();
}

void ImportModel::choose()
{
    if (m_busy || !m_platform)
        return;
    const QString path = m_platform->openFile(FileKind::Import, QStringLiteral("Choose your Harvest export"),
                                              {QStringLiteral("CSV (*.csv)")});
    // With no path given, the file chosen before stays in place.
    if (path.isEmpty())
        return;
    chooseFile(path);
}

void ImportModel::chooseFile(const QString &path)
{
    if (m_busy || !state())
        return;
    QFile file(path);
    const QString name = QFileInfo(path).fileName();
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcUi).noquote() << "cannot read" << path << file.errorString();
        state()->toast(QStringLiteral("Couldn\u2019t read %1: %2").arg(name, file.errorString()));
        return;
    }
    QByteArray bytes = file.readAll();
    // readAll() returns what it got even when reading broke off, so without this check a cut-off
    // file would pass for a whole one.
    if (file.error() != QFileDevice::NoError) {
        qCWarning(lcUi).noquote() << "cannot read" << path << file.errorString();
        state()->toast(QStringLiteral("Couldn\u2019t read %1: %2").arg(name, file.errorString()));
        return;
    }
    // The members change only after both checks, so a failed read leaves the earlier file and its
    // preview as they were.
    m_bytes = std::move(bytes);
    m_fileName = name;
    reparse(DateOrder::Auto);
}

void ImportModel::switchDateOrder()
{
    if (m_busy || !m_parse || !m_parse->dateOrderChoosable || m_bytes.isEmpty())
        return;
    reparse(m_parse->dateOrder == DateOrder::DayFirst ? DateOrder::MonthFirst : DateOrder::DayFirst);
}

void ImportModel::reparse(DateOrder order)
{
    const QString currency = state()->repo().get(settings::DefaultCurrency, QLatin1String(settings::kImportCurrencyFallback));
    m_parse = parseHarvestFile(m_bytes, currency, order);
    // Cleared first, or a failed comparison would leave the previous file's counts beside the new
    // rows.
    m_overlap = {};
    // The count only informs; a store that cannot be read now leaves it out, and the import
    // itself still skips what is there.
    state()->attempt(QStringLiteral("Couldn\u2019t compare the file with your data."),
                     [&] { m_overlap = state()->repo().importOverlap(m_parse->rows); });
    emit changed();
    emit progressChanged();
}

void ImportModel::startImport()
{
    if (!canImport() || !state())
        return;
    m_busy = true;
    m_progress = 0;
    m_bytes = QByteArray();  // the rows are all the import needs
    // A null date sorts before every valid one, so the first valid day replaces it. The day is
    // kept in a member because done() clears the rows before it builds its message.
    m_newestDay = {};
    for (qsizetype i = 0; i < m_parse->rows.size(); ++i)
        m_newestDay = std::max(m_newestDay, m_parse->rows.localDay(i));
    m_job = importInBackground(*state(), m_parse->rows, this,
                               [this](const std::optional<ImportResult> &result, const QString &error) {
                                   if (result)
                                       done(*result);
                                   else
                                       failed(error);
                               });
    m_poll->start();
    emit changed();
    emit progressChanged();
}

void ImportModel::done(const ImportResult &result)
{
    // The model is back at rest before any signal goes out, so a listener finds it ready for
    // another file.
    m_poll->stop();
    m_job.reset();
    m_busy = false;
    m_progress = 0;
    m_parse.reset();
    m_fileName.clear();
    if (state())
        state()->notify();
    emit changed();
    emit progressChanged();
    QString text = QStringLiteral("Imported %1 entries, %2 new clients, %3 new projects")
                       .arg(result.inserted)
                       .arg(result.newClients)
                       .arg(result.newProjects);
    // With 8 rows added and 2 known, the text reads "Imported 8 entries, 1 new clients, 0 new
    // projects (2 already here, skipped)."
    if (result.duplicates > 0)
        text += QStringLiteral(" (%1 already here, skipped)").arg(result.duplicates);
    text += QLatin1Char('.');
    if (AppState *app = state()) {
        // A history of years lands far behind this week: "Show" goes to its newest week.
        const QDate newest = m_newestDay;
        // The action captures the app state and the date, not this model, so it still works after
        // the import screen is gone. With nothing inserted there is no week to show.
        if (result.inserted > 0 && newest.isValid())
            app->toastWithAction(text, QStringLiteral("Show"), [app, newest] { app->requestWeek(newest); });
        else
            app->toast(text);
    }
    emit finished(true);
}

void ImportModel::failed(const QString &reason)
{
    // The same reset as in done(), except that m_parse and m_fileName stay, so the preview keeps
    // its figures.
    m_poll->stop();
    m_job.reset();
    m_busy = false;
    m_progress = 0;
    emit changed();
    emit progressChanged();
    if (state())
        state()->toast(QStringLiteral("Nothing was imported. ") + reason);
    emit finished(false);
}
