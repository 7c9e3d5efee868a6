#include "core/harvest.h"

#include "core/csv.h"
#include "core/decimal.h"
#include "core/units.h"

#include <QHash>
#include <QRegularExpression>
#include <limits>

namespace {

const QStringList &requiredColumns()
{
    static const QStringList columns{QStringLiteral("date"), QStringLiteral("client"), QStringLiteral("project"),
                                     QStringLiteral("hours")};
    return columns;
}

QString cellAt(const QStringList &row, qsizetype column)
{
    if (column < 0 || column >= row.size())
        return QString();
    return row[column].trimmed();
}

bool allBlank(const QStringList &row)
{
    for (const QString &cell : row) {
        if (!cell.trimmed().isEmpty())
            return false;
    }
    return true;
}

// ISO 8601: a date with or without dashes, optionally "T" or a blank and a time with optional
// colons, seconds and fraction, and an optional zone. A date alone is local midnight; a zone
// makes it a UTC instant. Impossible dates and times (month 13, 25:00) fail.
std::optional<QDateTime> parseIsoDate(const QString &text)
{
    static const QRegularExpression iso(QStringLiteral(
        "^([+-]?[0-9]{4,6})-?([0-9]{2})-?([0-9]{2})"
        "(?:[T ]([0-9]{2})(?::?([0-9]{2})(?::?([0-9]{2})(?:[.,]([0-9]+))?)?)?"
        "( ?[zZ]| ?([-+])([0-9]{2})(?::?([0-9]{2}))?)?)?$"));
    const QRegularExpressionMatch m = iso.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    if (!m.hasCaptured(4))
        return date.startOfDay();
    const int ms = m.hasCaptured(7) ? m.captured(7).left(3).leftJustified(3, u'0').toInt() : 0;
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms);
    if (!time.isValid())
        return std::nullopt;
    if (!m.hasCaptured(8))
        return QDateTime(date, time);
    int offset = 0;
    if (m.hasCaptured(9)) {
        const int hours = m.captured(10).toInt();
        const int minutes = m.captured(11).toInt();
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        offset = (hours * 3600 + minutes * 60) * (m.captured(9) == u"-" ? -1 : 1);
    }
    return QDateTime(date, time, Qt::UTC).addSecs(-offset);
}

// The code that ends a currency cell such as "United States Dollar - USD".
QString currencyCode(const QString &cell)
{
    static const QRegularExpression code(QStringLiteral("\\b([A-Z]{3})\\s*$"));
    const QRegularExpressionMatch m = code.match(cell);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

qint64 HarvestParse::minutes() const
{
    qint64 sum = 0;
    for (const HarvestRow &row : rows)
        sum += row.minutes;
    return sum;
}

QSet<QString> HarvestParse::clients() const
{
    QSet<QString> names;
    for (const HarvestRow &row : rows)
        names.insert(row.client);
    return names;
}

QSet<QString> HarvestParse::projects() const
{
    QSet<QString> pairs;
    for (const HarvestRow &row : rows)
        pairs.insert(row.client + QChar(u'\0') + row.project);
    return pairs;
}

HarvestParse parseHarvestCsv(const QString &text, const QString &defaultCurrency)
{
    HarvestParse result;
    QString body = text;
    if (const qsizetype bom = body.indexOf(QChar(0xFEFF)); bom >= 0)
        body.remove(bom, 1);
    const CsvTable table = readCsv(body);
    if (table.rows.isEmpty()) {
        result.missing = requiredColumns();
        return result;
    }

    QStringList header;
    for (const QString &cell : table.rows.first())
        header << cell.trimmed().toLower();
    for (const QString &name : requiredColumns()) {
        if (!header.contains(name))
            result.missing << name;
    }
    if (!result.missing.isEmpty()) {
        result.skipped = int(table.rows.size() - 1);
        return result;
    }
    const qsizetype dateCol = header.indexOf(QStringLiteral("date"));
    const qsizetype clientCol = header.indexOf(QStringLiteral("client"));
    const qsizetype projectCol = header.indexOf(QStringLiteral("project"));
    const qsizetype hoursCol = header.indexOf(QStringLiteral("hours"));
    const qsizetype currencyCol = header.indexOf(QStringLiteral("currency"));
    const qsizetype rateCol = header.indexOf(QStringLiteral("billable rate"));
    const qsizetype taskCol = header.indexOf(QStringLiteral("task"));
    const qsizetype notesCol = header.indexOf(QStringLiteral("notes"));

    QHash<QString, int> occurrences;
    result.rows.reserve(table.rows.size() - 1);
    for (qsizetype r = 1; r < table.rows.size(); ++r) {
        const QStringList &row = table.rows[r];
        if (allBlank(row))
            continue;
        const QString dateText = cellAt(row, dateCol);
        const QString hoursText = cellAt(row, hoursCol);
        HarvestRow out;
        out.client = cellAt(row, clientCol);
        out.project = cellAt(row, projectCol);

        const std::optional<QDateTime> date = parseIsoDate(dateText);
        const std::optional<Decimal> hours = Decimal::parse(QString(hoursText).replace(u',', u'.'));
        // Beyond an int of minutes is no real time record either.
        const std::optional<qint64> minutes = hours ? hours->scaledRound(60, 0) : std::nullopt;
        if (!date || !minutes || hours->isNegative() || *minutes > std::numeric_limits<int>::max()
            || out.client.isEmpty() || out.project.isEmpty()) {
            ++result.skipped;
            continue;
        }
        out.date = *date;
        out.minutes = int(*minutes);

        out.currency = currencyCode(cellAt(row, currencyCol));
        if (out.currency.isEmpty())
            out.currency = defaultCurrency;
        if (const std::optional<Decimal> rate = Decimal::parse(cellAt(row, rateCol).remove(u',')))
            out.rateMinor = rate->scaledRound(1, minorDigits(out.currency));

        out.task = cellAt(row, taskCol);
        out.notes = cellAt(row, notesCol);
        const QString key = QStringList{dateText, out.client, out.project, out.task, out.notes, hoursText}.join(u'|');
        const int occurrence = ++occurrences[key];
        out.source = QStringLiteral("harvest:") + key + u'#' + QString::number(occurrence);
        result.rows.append(std::move(out));
    }
    return result;
}
