#include "documents/time_export.h"

#include "core/csv.h"
#include "core/units.h"

#include <QSaveFile>
#include <stdexcept>

namespace {

// Where the import joins a task and its notes ("Design — Homepage"); the export splits there
// again only when joining gives back exactly the stored text.
const QString kJoin = QStringLiteral(" \u2014 ");

void appendCell(QString &line, const QString &cell)
{
    // The file is meant for a spreadsheet: a text such as "=HYPERLINK(...)" must stay text there.
    // The import takes off an apostrophe before such a text, so a text that starts that way
    // itself gets one more, and comes back as it was.
    const bool guard = formulaLike(cell);
    bool quote = false;
    for (const QChar c : cell) {
        if (c == u',' || c == u'"' || c == u'\n' || c == u'\r') {
            quote = true;
            break;
        }
    }
    if (!quote) {
        if (guard)
            line += u'\'';
        line += cell;
        return;
    }
    line += u'"';
    if (guard)
        line += u'\'';
    for (const QChar c : cell) {
        if (c == u'"')
            line += u'"';
        line += c;
    }
    line += u'"';
}

// Minutes as decimal hours with up to four places ("2.5", "0.0167"): close enough that the
// import's rounding to whole minutes gives the same minutes back.
QString hours(int minutes)
{
    const qint64 tenThousandths = (qint64(minutes) * 10000 + 30) / 60;
    QString out = QString::number(tenThousandths / 10000);
    qint64 fraction = tenThousandths % 10000;
    if (fraction == 0)
        return out;
    QString digits = QString::number(fraction).rightJustified(4, u'0');
    while (digits.endsWith(u'0'))
        digits.chop(1);
    return out + u'.' + digits;
}

// (task, notes) for the stored text.
std::pair<QString, QString> splitTask(const QString &text)
{
    const qsizetype at = text.indexOf(kJoin);
    if (at <= 0)
        return {text, QString()};
    const QString task = text.left(at);
    const QString notes = text.mid(at + kJoin.size());
    if (notes.isEmpty() || task != task.trimmed() || notes != notes.trimmed())
        return {text, QString()};
    return {task, notes};
}

// "09:05": a clock time as the export writes it, without QTime::toString's format parsing.
void appendClock(QString &line, const QTime &t)
{
    const int h = t.hour();
    const int m = t.minute();
    line += QChar(u'0' + h / 10);
    line += QChar(u'0' + h % 10);
    line += u':';
    line += QChar(u'0' + m / 10);
    line += QChar(u'0' + m % 10);
}

const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");

}  // namespace

const QStringList &timeexport::columns()
{
    static const QStringList names{
        QStringLiteral("Date"),         QStringLiteral("Client"),        QStringLiteral("Project"),
        QStringLiteral("Task"),         QStringLiteral("Notes"),         QStringLiteral("Hours"),
        QStringLiteral("Started At"),   QStringLiteral("Ended At"),      QStringLiteral("Billable?"),
        QStringLiteral("Invoiced?"),    QStringLiteral("Invoice Number"), QStringLiteral("Billable Rate"),
        QStringLiteral("Billable Amount"), QStringLiteral("Currency")};
    return names;
}

QString timeexport::fileName(const QDate &day)
{
    return QStringLiteral("hourwell-time-") + day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".csv");
}

QByteArray timeexport::csv(const QList<ExportRow> &rows, const std::function<void(qsizetype)> &progress)
{
    QByteArray out("\xEF\xBB\xBF");
    out.reserve(rows.size() * 120 + 256);
    QString line;
    line.reserve(512);
    const QStringList &names = columns();
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i > 0)
            line += u',';
        appendCell(line, names[i]);
    }
    line += QStringLiteral("\r\n");
    out += line.toUtf8();

    // Exports are in date order: format each date once per run of equal dates.
    QDate lastDay;
    QString dayText;
    for (qsizetype n = 0; n < rows.size(); ++n) {
        const ExportRow &row = rows[n];
        line.clear();
        const QDate day = row.start.date();
        if (day != lastDay) {
            lastDay = day;
            dayText = day.toString(QStringLiteral("yyyy-MM-dd"));
        }
        const auto [task, notes] = splitTask(row.task);
        line += dayText;
        line += u',';
        appendCell(line, row.client);
        line += u',';
        appendCell(line, row.project);
        line += u',';
        appendCell(line, task);
        line += u',';
        appendCell(line, notes);
        line += u',';
        line += hours(row.minutes);
        line += u',';
        appendClock(line, row.start.time());
        line += u',';
        appendClock(line, row.start.addSecs(qint64(row.minutes) * 60).time());
        line += u',';
        line += row.billable ? kYes : kNo;
        line += u',';
        line += row.invoiced ? kYes : kNo;
        line += u',';
        appendCell(line, row.invoiceNumber);
        line += u',';
        line += moneyInput(row.rateMinor, row.currency);
        line += u',';
        line += moneyInput(amountFor(row.minutes, row.rateMinor), row.currency);
        line += u',';
        appendCell(line, row.currency);
        line += QStringLiteral("\r\n");
        out += line.toUtf8();
        if (progress && (n + 1) % 4096 == 0)
            progress(n + 1);
    }
    if (progress)
        progress(rows.size());
    return out;
}

void timeexport::write(const QList<ExportRow> &rows, const QString &path,
                       const std::function<void(qsizetype)> &progress)
{
    const QByteArray bytes = csv(rows, progress);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(file.errorString().toStdString());
}
